# Writes the rig from art/character/_source/rig.py into WORK and compares it with the committed one.
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/_source/rig.py" "${WORK}/rig.json"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rig.py failed (${rc}): ${err}")
endif()
file(READ "${WORK}/rig.json" written)
file(READ "${SOURCE}/rig.json" committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "art/character/rig.json differs from what _source/rig.py writes: edit rig.py (or poses.py, "
                      "anims.py) and run it, rather than editing rig.json by hand")
endif()
