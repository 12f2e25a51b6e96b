# Smoke test: the real executable opens its window under Xvfb, shows the demo gallery for 120
# frames and writes a screenshot, which must be the window's size and far from blank.
add_executable(png_check ${CMAKE_CURRENT_SOURCE_DIR}/smoke/png_check.cc)
target_compile_options(png_check PRIVATE ${VI_WARNINGS})
target_link_libraries(png_check PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)

find_program(VI_XVFB_RUN xvfb-run)
add_test(NAME smoke_demo_screenshot
  COMMAND ${CMAKE_COMMAND}
    -DXVFB_RUN=${VI_XVFB_RUN}
    -DEXE=$<TARGET_FILE:vantrel>
    -DCHECK=$<TARGET_FILE:png_check>
    -DOUT=${CMAKE_CURRENT_BINARY_DIR}/smoke/demo.png
    -DDATA=${CMAKE_CURRENT_BINARY_DIR}/smoke/data
    -P ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run_demo.cmake)
# The display and GL libraries keep allocations until exit; leaks are checked by the unit tests.
set_tests_properties(smoke_demo_screenshot PROPERTIES TIMEOUT 240
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
