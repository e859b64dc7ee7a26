# Runs one automation script against the game, headless, in an empty data folder. A first line
# "#args: ..." adds options; a script named failing_* must fail with "file:line: reason".
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(BLOCK_STORE)
  # A folder where the preference file belongs: the store cannot be opened.
  file(MAKE_DIRECTORY "${WORK}/data/prefs.db")
endif()
file(STRINGS "${SCRIPT}" first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#args:(.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND "${GAME}" --headless --data-dir "${WORK}/data" --seed 7 --now "2026-05-01 09:00:00" --script "${SCRIPT}" ${extra}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
get_filename_component(name "${SCRIPT}" NAME_WE)
if(name MATCHES "^failing_")
  get_filename_component(file "${SCRIPT}" NAME)
  if(rc EQUAL 0 OR NOT err MATCHES "${file}:[0-9]+: ")
    message(FATAL_ERROR "script ${SCRIPT} should have failed with file:line: reason, got status ${rc}:\n${err}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with status ${rc}:\n${err}")
endif()
