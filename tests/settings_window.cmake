# The settings panel and the windows it hosts in a real window under Xvfb, in English and in the
# set-0 language, saved as tests/settings-*.png in the build folder.
find_program(VI_XVFB_RUN_SETTINGS xvfb-run)
if(VI_XVFB_RUN_SETTINGS)
  add_test(NAME settings_window_screenshots
    COMMAND ${VI_XVFB_RUN_SETTINGS} -a -s "-screen 0 1280x720x24"
            $<TARGET_FILE:test_game_window> --gtest_filter=SettingsWindow*)
  set_tests_properties(settings_window_screenshots PROPERTIES TIMEOUT 600
    ENVIRONMENT "VI_SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR};SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
