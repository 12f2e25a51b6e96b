# cmake -P script: draw the island screens under Xvfb, then check each picture.
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run not found: install the xvfb package (scripts/deps.sh does)")
endif()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24" env "VI_SCREENSHOTS=${OUT}"
          "${TESTS}" --gtest_filter=IslandScreensTest.* --gtest_brief=1
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the island screens failed (${rc})\n${out}\n${err}")
endif()
foreach(shot island0 island40 overview levelpopup levelpopup_message master atlantis_playing atlantis_collecting)
  if(NOT EXISTS "${OUT}/${shot}.png")
    message(FATAL_ERROR "no picture of ${shot}\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${CHECK}" "${OUT}/${shot}.png" 1280 720 1000 RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  message(STATUS "${shot}: ${o}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shot}: picture check failed: ${o}${e}")
  endif()
endforeach()
