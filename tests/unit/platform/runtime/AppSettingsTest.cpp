/*
 * Loads the application settings from an asset folder, once from the shipped game and then from
 * temporary folders with one fault each. A refused file gives an empty result, and the error text
 * starts from the path of the file followed by the cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/runtime/AppSettings.h"

namespace pelloria {
namespace {

TEST(AppSettings, TheShippedGameKeepsItsNames) {
    std::string error;
    const auto settings = AppSettings::Load(PELLORIA_ASSET_DIR, &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->identifier, "com.pelloria.game");
    EXPECT_EQ(settings->title, "Pelloria");
    EXPECT_EQ(settings->logFile, "pelloria.log");
    EXPECT_EQ(settings->interfaceAtlas, "UISprites");
}

TEST(AppSettings, AFaultyFileIsRefusedWithItsPathAndCause) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* cause;
    };
    // The last three cases show that a name must be present, be a text and not be empty; the cause
    // quotes the key at fault.
    const Case cases[] = {
        {"no file", nullptr, "cannot open"},
        {"not JSON", "{\"identifier\": ", "not a JSON object"},
        {"not an object", "[\"com.example.game\"]", "not a JSON object"},
        {"a name missing", R"({"identifier": "a.b", "logFile": "b.log", "interfaceAtlas": "C"})", "\"title\""},
        {"a name empty", R"({"identifier": "a.b", "title": "B", "logFile": "", "interfaceAtlas": "C"})", "\"logFile\""},
        {"a name not a text", R"({"identifier": 7, "title": "B", "logFile": "b.log", "interfaceAtlas": "C"})",
         "\"identifier\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the file of one case can't be found by the next.
        test::TempDir dir;
        // Without a text neither the file nor its config folder is made.
        if (c.text) {
            std::filesystem::create_directories(dir.Path() + "/config");
            std::ofstream(dir.Path() + "/config/app.json") << c.text;
        }
        std::string error;
        EXPECT_FALSE(AppSettings::Load(dir.Path(), &error));
        EXPECT_NE(error.find(dir.Path() + "/config/app.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pelloria
