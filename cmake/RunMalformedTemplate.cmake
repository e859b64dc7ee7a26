# A copy of the game's settings, catalogue, fonts, texts and scenes with one broken template.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/assets/templates")
file(COPY "${ASSETS}/config" "${ASSETS}/fonts" "${ASSETS}/locale" "${ASSETS}/scenes" DESTINATION "${WORK}/assets")
file(WRITE "${WORK}/assets/templates/Broken.json" "{\"name\": \"Broken\", \"children\": [}")
file(WRITE "${WORK}/assets/catalog.json" "{\"entries\":[
  {\"address\":\"StartScene\",\"type\":\"scene\",\"file\":\"scenes/StartScene.json\",\"labels\":[\"scenes\"]},
  {\"address\":\"Broken\",\"type\":\"template\",\"file\":\"templates/Broken.json\",\"labels\":[\"templates\"]}]}")
execute_process(
  COMMAND "${GAME}" --headless --assets "${WORK}/assets" --data-dir "${WORK}/data" --frames 5
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the game started with a broken template")
endif()
if(NOT err MATCHES "templates/Broken.json: malformed JSON at byte")
  message(FATAL_ERROR "the error does not name the file and the cause:\n${err}")
endif()
