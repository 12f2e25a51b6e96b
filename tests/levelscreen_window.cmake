# The level screen in a real window under Xvfb: the display and the end panel after a scripted
# win, saved as tests/levelscreen-*.png in the build folder.
find_program(VI_XVFB_RUN_LS xvfb-run)
if(VI_XVFB_RUN_LS)
  add_test(NAME levelscreen_window_screenshots
    COMMAND ${VI_XVFB_RUN_LS} -a -s "-screen 0 1280x720x24"
            $<TARGET_FILE:test_game_window> --gtest_filter=LevelScreenWindowTest.*)
  set_tests_properties(levelscreen_window_screenshots PROPERTIES TIMEOUT 600
    ENVIRONMENT "VI_SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR};SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
