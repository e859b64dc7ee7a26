# Plays several automation scripts, one launch each, on one data folder: what one launch saved,
# the next one reads.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  execute_process(
    COMMAND "${GAME}" --headless --data-dir "${WORK}/data" --seed 7 --now "2026-05-01 09:00:00" --script "${script}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${script} failed with status ${rc}:\n${err}")
  endif()
endforeach()
