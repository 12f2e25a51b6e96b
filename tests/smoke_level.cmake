# Smoke test: a fresh data folder, the real executable under Xvfb for 600 frames: the screenshot
# shows a dealt first level (a good share of the cards' face colour, which no undealt scene has).
find_program(VI_XVFB_RUN xvfb-run)
add_executable(card_check ${CMAKE_CURRENT_SOURCE_DIR}/smoke/card_check.cc)
target_compile_options(card_check PRIVATE ${VI_WARNINGS})
target_link_libraries(card_check PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)

add_test(NAME smoke_level_screenshot
  COMMAND ${CMAKE_COMMAND}
    -DXVFB_RUN=${VI_XVFB_RUN}
    -DEXE=$<TARGET_FILE:vantrel>
    -DCHECK=$<TARGET_FILE:card_check>
    -DOUT=${CMAKE_CURRENT_BINARY_DIR}/smoke/level.png
    -DDATA=${CMAKE_CURRENT_BINARY_DIR}/smoke/leveldata
    -P ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run_level.cmake)
set_tests_properties(smoke_level_screenshot PROPERTIES TIMEOUT 240
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
