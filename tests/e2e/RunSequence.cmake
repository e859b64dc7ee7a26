cmake_policy(SET CMP0057 NEW)
# Plays several automation scripts, one launch each, on one data folder: what one launch saved,
# the next one reads. A first line "#args: ..." adds options; one with its own --now starts that
# launch at that time on the game's clock (another day, say); the others start on the first day.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  file(STRINGS "${script}" first LIMIT_COUNT 1)
  set(extra "")
  set(now --now "2026-05-01 09:00:00")
  if(first MATCHES "^#args:(.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    if("--now" IN_LIST extra)
      set(now "")
    endif()
  endif()
  execute_process(
    COMMAND "${GAME}" --headless --data-dir "${WORK}/data" --seed 7 ${now} --script "${script}" ${extra}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${script} failed with status ${rc}:\n${err}")
  endif()
endforeach()
