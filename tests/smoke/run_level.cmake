# cmake -P script: a fresh player's first launch under Xvfb, then the share of card colour in its
# screenshot: the first level must be dealt by frame 600.
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run not found: install the xvfb package (scripts/deps.sh does)")
endif()
file(REMOVE "${OUT}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24"
          "${EXE}" --frames 600 --seed 7 --screenshot "${OUT}" --data-dir "${DATA}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 200)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot was written\n${out}\n${err}")
endif()
execute_process(COMMAND "${CHECK}" "${OUT}" 6 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no dealt table in the screenshot: ${out}${err}")
endif()
