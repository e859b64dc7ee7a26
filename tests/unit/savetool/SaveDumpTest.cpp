// Runs the save inspector itself on stores written by the game's own code (and, for what no game
// code writes, by plain SQL), and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "TempDir.h"
#include "data/MissionData.h"
#include "data/StoryQuestData.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

using Json = nlohmann::ordered_json;

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun Dump(const std::string& dataDir) {
    const std::string command = std::string(PELLORIA_SAVE_TOOL) + " dump --data-dir '" + dataDir + "' 2>/dev/null";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void RawSql(const std::string& dataDir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store that holds bytes of some other program: texts that are no UTF-8, as values, inside a
// record, as a key; the inspector prints all of it escaped and reports the damage it finds.
TEST(SaveDump, TextsThatAreNotUtf8ArePrintedEscapedAndTheDumpGoesOn) {
    test::TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Path());
        ASSERT_TRUE(prefs);
        prefs->SetInt("LastAttendanceDay", 2);
        ASSERT_TRUE(prefs->Save());
    }
    RawSql(dir.Path(),
           "INSERT INTO prefs VALUES('PlayerName', X'4D69FF7261');"           // Mi\xFFra
           "INSERT INTO prefs VALUES('PlayerName.damaged', X'4D69FF7261');"   // its copy, as the game keeps it
           "INSERT INTO prefs VALUES('Character0', X'7B226E616D65223A2241FF227D');"  // {"name":"A\xFF"}
           "INSERT INTO prefs VALUES('SomeoneElses', X'C3A9FE5C78');"         // é \xFE \ x
           "INSERT INTO prefs VALUES(CAST(X'4B6579FF' AS TEXT), 'v');");  // a key that is no UTF-8
    const ToolRun run = Dump(dir.Path());
    EXPECT_EQ(run.status, 1) << run.out;  // read, and damaged values found
    Json out = Json::parse(run.out, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << run.out;
    EXPECT_EQ(out["LastAttendanceDay"], 2);
    EXPECT_EQ(out["PlayerName"]["damaged"], "not UTF-8 text (byte 2 is 0xFF)");
    EXPECT_EQ(out["PlayerName"]["stored"], (Json{{"notUtf8", "Mi\\xFFra"}}));
    EXPECT_EQ(out["PlayerName.damaged"]["damagedCopy"], (Json{{"notUtf8", "Mi\\xFFra"}}));
    EXPECT_EQ(out["Character0"]["stored"], (Json{{"notUtf8", "{\"name\":\"A\\xFF\"}"}}));
    EXPECT_EQ(out["SomeoneElses"], (Json{{"notUtf8", "é\\xFE\\\\x"}}));  // a backslash is doubled
    EXPECT_EQ(out["Key\\xFF"], "v");
}

TEST(SaveDump, ExitsCleanlyWhenTheStoreReadsCleanEvenWithForeignBytes) {
    test::TempDir dir;
    {
        auto prefs = Preferences::Open(dir.Path());
        ASSERT_TRUE(prefs);
        prefs->SetString("PlayerName", "미라");
        ASSERT_TRUE(prefs->Save());
    }
    RawSql(dir.Path(), "INSERT INTO prefs VALUES('SomeoneElses', X'FF00FF');");
    const ToolRun run = Dump(dir.Path());
    EXPECT_EQ(run.status, 0) << run.out;
    Json out = Json::parse(run.out, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << run.out;
    EXPECT_EQ(out["PlayerName"], "미라");
    EXPECT_EQ(out["SomeoneElses"], (Json{{"notUtf8", std::string("\\xFF\0\\xFF", 9)}}));

    EXPECT_EQ(Dump(dir.Path() + "/nowhere").status, 2);
}

// The inspector calls damaged exactly what the game's own load keeps aside, with the shipped tables.
TEST(SaveDump, FindsDamagedWhatTheGameFindsDamaged) {
    test::TempDir dir;
    const std::string tables = std::string(PELLORIA_ASSET_DIR) + "/tables/";
    Log::StartCapture();
    ASSERT_TRUE(StoryQuestData::LoadData(ReadTextFile(tables + "StoryQuestData.csv").value_or("")).Ok());
    ASSERT_TRUE(MissionData::LoadData(ReadTextFile(tables + "MissionData.csv").value_or("")).Ok());
    const auto settings = SaveSettings::Load();
    ASSERT_TRUE(settings);
    {
        auto prefs = Preferences::Open(dir.Path());
        SaveData save(*prefs, dir.Path(), *settings);
        save.Load();
        save.SetPlayerName("Mira");
        save.SelectEpisode(102);
        prefs->SetInt("LastEpisodeId", 999999);
        prefs->SetInt("LastAttendanceDay", -1);
        prefs->SetInt("MainCharacterSlotId", 7);
        prefs->SetString("MissionProgress", R"({"1":-4})");
        prefs->SetString("ItemExtraCount", R"({"108001":0})");
        prefs->SetString("EpisodeClearGrades", R"({"101":0})");
        EncryptedSaveVariables negative(3, -5, 2);
        prefs->SetString("EncryptedData", SaveCipher(settings->encryptionKey).Encrypt(SaveJson::ToJson(negative)));
        ASSERT_TRUE(prefs->Save());
    }
    const ToolRun run = Dump(dir.Path());
    EXPECT_EQ(run.status, 1);
    Json out = Json::parse(run.out, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << run.out;
    std::set<std::string> reported;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.value().is_object() && it.value().contains("damaged")) reported.insert(it.key());
    }
    EXPECT_EQ(out["EncryptedData"]["deciphered"]["Cookie"]["value"], -5);

    auto prefs = Preferences::Open(dir.Path());
    SaveData save(*prefs, dir.Path(), *settings);
    save.Load();
    Log::StopCapture();
    std::set<std::string> found;
    for (const auto& d : save.DamagedValues()) found.insert(d.key);
    EXPECT_EQ(reported, found) << run.out;
    EXPECT_EQ(found, (std::set<std::string>{"EncryptedData", "LastEpisodeId", "LastAttendanceDay",
                                            "MainCharacterSlotId", "MissionProgress", "ItemExtraCount",
                                            "EpisodeClearGrades"}));
}

}  // namespace
}  // namespace pelloria
