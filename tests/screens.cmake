# The island screens in a real window under Xvfb: islands 0 and 40, the world overview, the level
# popup with its booster information, the master levels window and both Atlantis tabs are
# drawn and saved as pictures, each checked to be the window's size and far from blank.
find_program(VI_XVFB_RUN_SCREENS xvfb-run)
set(vi_screens ${CMAKE_CURRENT_BINARY_DIR}/screens)
add_test(NAME screens_island_screenshots
  COMMAND ${CMAKE_COMMAND}
    -DXVFB_RUN=${VI_XVFB_RUN_SCREENS}
    -DTESTS=$<TARGET_FILE:test_game_mScript_Level>
    -DCHECK=$<TARGET_FILE:png_check>
    -DOUT=${vi_screens}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/screens/run_screens.cmake)
set_tests_properties(screens_island_screenshots PROPERTIES TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
