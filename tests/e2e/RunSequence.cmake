# Plays several automation scripts, one launch each, on one data folder: what one launch saved,
# the next one reads. A script whose first line is "#now: YYYY-MM-DD HH:MM:SS" starts its launch
# at that time on the game's clock (another day, say); the others start on the first day.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  set(now "2026-05-01 09:00:00")
  file(STRINGS "${script}" first LIMIT_COUNT 1)
  if(first MATCHES "^#now: *(.*)$")
    set(now "${CMAKE_MATCH_1}")
  endif()
  execute_process(
    COMMAND "${GAME}" --headless --data-dir "${WORK}/data" --seed 7 --now "${now}" --script "${script}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${script} failed with status ${rc}:\n${err}")
  endif()
endforeach()
