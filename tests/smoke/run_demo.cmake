# cmake -P script: run the demo under Xvfb, then check the screenshot.
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run not found: install the xvfb package (scripts/deps.sh does)")
endif()
file(REMOVE "${OUT}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24"
          "${EXE}" --demo --frames 120 --screenshot "${OUT}" --data-dir "${DATA}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 200)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the demo exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot was written\n${out}\n${err}")
endif()
execute_process(COMMAND "${CHECK}" "${OUT}" 1280 720 1000 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screenshot check failed: ${out}${err}")
endif()
