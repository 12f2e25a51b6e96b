# The task windows in a real window under Xvfb, one run each, saved as tests/tasks-*.png in the build
# folder.
find_program(VI_XVFB_RUN_TASKS xvfb-run)
if(VI_XVFB_RUN_TASKS)
  foreach(case TheMapWindowTheConfirmationAndTheNoVideoNotice TheConfirmationDoublesItsCoinsAfterAVideo
               TheNewUserWindowOnEachTabAndItsRewardWindow TheAllTasksPanelAtTheEndOfThePeriod
               TheRowsBesideTheEndPanel)
    add_test(NAME tasks_window_${case}
      COMMAND ${VI_XVFB_RUN_TASKS} -a -s "-screen 0 1280x720x24"
              $<TARGET_FILE:test_app_tasks> --gtest_filter=TaskWindowsTest.${case})
    set_tests_properties(tasks_window_${case} PROPERTIES TIMEOUT 600
      ENVIRONMENT "VI_SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR};SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
