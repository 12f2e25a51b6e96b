# The recurring rewards' windows in a real window under Xvfb: the daily-bonus panel in both
# variants, the jackpot, the pick, the pop-ups, the calendar, the inbox, the star box and the
# comeback gift, saved as recurring-*.png in the build folder.
find_program(VI_XVFB_RUN_REC xvfb-run)
if(VI_XVFB_RUN_REC)
  add_test(NAME recurring_window_screenshots
    COMMAND ${VI_XVFB_RUN_REC} -a -s "-screen 0 1280x720x24"
            $<TARGET_FILE:test_app_recurring_window> --gtest_filter=*WindowTest.*)
  set_tests_properties(recurring_window_screenshots PROPERTIES TIMEOUT 600
    ENVIRONMENT "VI_SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR};SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
