# A copy of the game's settings, fonts, texts, start scene and tables, started once as it is and
# then once per broken table: each must stop the start, naming the table's file, line and cause.
cmake_policy(SET CMP0007 NEW)  # a case's empty fields keep their place
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/assets")
file(COPY "${ASSETS}/config" "${ASSETS}/fonts" "${ASSETS}/locale" "${ASSETS}/scenes" DESTINATION "${WORK}/assets")
file(GLOB tables RELATIVE "${ASSETS}/tables" "${ASSETS}/tables/*.csv")
set(entries "{\"address\":\"StartScene\",\"type\":\"scene\",\"file\":\"scenes/StartScene.json\",\"labels\":[\"scenes\"]}")
foreach(t ${tables})
  get_filename_component(name "${t}" NAME_WE)
  string(APPEND entries ",\n  {\"address\":\"${name}\",\"type\":\"text\",\"file\":\"tables/${t}\",\"labels\":[\"tables\"]}")
endforeach()
file(WRITE "${WORK}/assets/catalog.json" "{\"entries\":[\n  ${entries}]}")

function(start_game name)
  execute_process(
    COMMAND "${GAME}" --headless --assets "${WORK}/assets" --data-dir "${WORK}/data-${name}" --frames 5
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(COPY "${ASSETS}/tables" DESTINATION "${WORK}/assets")
start_game(intact)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the copy of the assets does not start with every table intact:\n${err}")
endif()

# Each case: the table, the text replaced in it (its first occurrence; empty: the whole table is
# emptied), the replacement, and what the message on standard error must say.
set(cases
  "PartsData|100001,Skin|100001,Shirt|tables/PartsData.csv: PartsData line 1, column 1 \\(PartsSubType\\): \"Shirt\" is not a member of PartsSubType"
  "NpcBaseData|1,Player,FFE6D4|1,Player,ZZZZZZ|tables/NpcBaseData.csv: NpcBaseData line 1, column 2 \\(SkinColor\\): SkinColor \"ZZZZZZ\" is no hexadecimal colour"
  "PartsData|||tables/PartsData.csv: PartsData: the table has no rows"
  "NpcCostumeData|31000101,Player,106001|31000101,Player,9106001|tables/NpcCostumeData.csv: NpcCostumeData line 1, column 2 \\(PartsId\\): PartsId 9106001 is no part")
foreach(c ${cases})
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 table)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 expected)
  file(REMOVE_RECURSE "${WORK}/assets/tables")
  file(COPY "${ASSETS}/tables" DESTINATION "${WORK}/assets")
  set(file "${WORK}/assets/tables/${table}.csv")
  if(from STREQUAL "")
    set(text "")
  else()
    file(READ "${file}" text)
    string(FIND "${text}" "${from}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${table}.csv holds no \"${from}\" to break")
    endif()
    string(LENGTH "${from}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" 0 ${at} head)
    string(SUBSTRING "${text}" ${after} -1 tail)
    set(text "${head}${to}${tail}")
  endif()
  file(WRITE "${file}" "${text}")
  start_game(${table})
  if(rc EQUAL 0)
    message(FATAL_ERROR "the game started with a broken ${table}.csv (${to})")
  endif()
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "the error does not name the file, the line and the cause: expected\n  ${expected}\ngot:\n${err}")
  endif()
endforeach()
