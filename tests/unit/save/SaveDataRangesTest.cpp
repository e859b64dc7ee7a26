#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <functional>

#include "SaveTestSupport.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

// Runs SQL on the store's file as another program would (a blob, a value no game code writes).
void RawSql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SaveDataRangesTest : public test::SaveFixture {
protected:
    std::string Block(int clover, int cookie, int potion, std::vector<int> items, std::vector<int> colors) {
        EncryptedSaveVariables v(clover, cookie, potion);
        v.PurchasedItems = std::move(items);
        v.VariationColors = std::move(colors);
        return SaveCipher(settings.encryptionKey).Encrypt(SaveJson::ToJson(v));
    }
    std::string StoredBlockText() {
        auto reopened = Preferences::Open(dir.Path());
        return SaveCipher(settings.encryptionKey).Decrypt(reopened->GetString("EncryptedData")).text.value_or("");
    }
    // What the store holds under `key` after the commit, through a second connection.
    std::optional<Preferences::Value> Committed(const std::string& key) {
        return Preferences::Open(dir.Path())->Get(key);
    }
};

// Each value outside what the game can have stored is kept aside exactly as stored, told with its
// cause, and only it takes its default; its neighbours are read as usual.
TEST_F(SaveDataRangesTest, AValueOutOfItsRangeIsKeptAsideAndOnlyItFallsBack) {
    std::string longName;
    for (int i = 0; i < 65; ++i) longName += "가";  // 65 characters, 195 bytes
    std::string longestName;
    for (int i = 0; i < 64; ++i) longestName += "가";
    using Value = Preferences::Value;
    struct Case {
        const char* what;
        const char* key;
        std::string sql;  // writes the value into the store's file
        Value stored;     // as the store then reads it
        const char* cause;  // empty: in range, read as stored
        std::function<Value(const SaveData&)> read;
        Value byDefault;
    };
    const auto name = [](const SaveData& s) { return Value(s.PlayerName()); };
    const auto lastEpisode = [](const SaveData& s) { return Value(std::int64_t{s.LastEpisodeId()}); };
    const auto selected = [](const SaveData& s) { return Value(std::int64_t{s.LastSelectedEpisodeId()}); };
    const auto achieved = [](const SaveData& s) { return Value(std::int64_t{s.AchievedMission()}); };
    const auto day = [](const SaveData& s) { return Value(std::int64_t{s.LastAttendanceDay()}); };
    const auto mainSlot = [](const SaveData& s) { return Value(std::int64_t{s.MainCharacterSlotId()}); };
    const Value noName = std::string(), first = std::int64_t{101}, zero = std::int64_t{0};
    const Case cases[] = {
        // A text key stored as a blob reaches the store as a text of the blob's bytes.
        {"a name stored as a blob of other bytes", "PlayerName", "X'4D69FF7261'", std::string("Mi\xFFra"),
         "not UTF-8 text (byte 2 is 0xFF)", name, noName},
        {"a name stored as a blob of UTF-8", "PlayerName", "X'4D697261'", std::string("Mira"), "", name, noName},
        {"a name holding a line break", "PlayerName", "'Mi' || char(10) || 'ra'", std::string("Mi\nra"),
         "control character U+000A", name, noName},
        {"a name of 65 characters", "PlayerName", "'" + longName + "'", longName, "65 characters, more than the 64",
         name, noName},
        {"a name of 64 characters", "PlayerName", "'" + longestName + "'", longestName, "", name, noName},
        {"an episode no table has", "LastEpisodeId", "999999", std::int64_t{999999},
         "episode 999999 is not in StoryQuestData", lastEpisode, first},
        {"a selected episode no table has", "LastSelectedEpisodeId", "0", std::int64_t{0},
         "episode 0 is not in StoryQuestData", selected, first},
        {"a known episode", "LastSelectedEpisodeId", "103", std::int64_t{103}, "", selected, first},
        {"a mission no table has", "AchievedMission", "77", std::int64_t{77}, "mission 77 is not in MissionData",
         achieved, zero},
        {"a known mission", "AchievedMission", "2", std::int64_t{2}, "", achieved, zero},
        {"an attendance day below 0", "LastAttendanceDay", "-1", std::int64_t{-1}, "day -1 is below 0", day, zero},
        {"a main slot beyond the slots", "MainCharacterSlotId", "3", std::int64_t{3},
         "slot 3 is not one of the 3 character slots", mainSlot, zero},
        {"a main slot below 0", "MainCharacterSlotId", "-2", std::int64_t{-2},
         "slot -2 is not one of the 3 character slots", mainSlot, zero},
        {"the last slot", "MainCharacterSlotId", "2", std::int64_t{2}, "", mainSlot, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs->DeleteAll();
        // Intact neighbours, each replaced when it is the case's own key.
        prefs->SetInt("LastEpisodeId", 102);
        prefs->SetString("PlayerName", "Neighbour");
        prefs->SetString("MissionProgress", R"({"1":2})");
        ASSERT_TRUE(prefs->Save());
        prefs.reset();
        RawSql(dir.Path() + "/prefs.db",
               "INSERT OR REPLACE INTO prefs(key, value) VALUES('" + std::string(c.key) + "', " + c.sql + ")");
        prefs = Preferences::Open(dir.Path());
        ASSERT_EQ(prefs->Get(c.key), c.stored);

        Log::StartCapture();
        SaveData& s = Restart();
        const std::string log = Log::StopCapture();
        if (std::string(c.cause).empty()) {
            EXPECT_TRUE(s.DamagedValues().empty()) << log;
            EXPECT_EQ(c.read(s), c.stored);
            continue;
        }
        ASSERT_EQ(s.DamagedValues().size(), 1u) << log;
        EXPECT_EQ(s.DamagedValues()[0].key, c.key);
        EXPECT_NE(s.DamagedValues()[0].cause.find(c.cause), std::string::npos) << s.DamagedValues()[0].cause;
        EXPECT_NE(log.find(std::string("\"") + c.key + "\" is damaged"), std::string::npos) << log;
        EXPECT_EQ(c.read(s), c.byDefault);
        EXPECT_EQ(Committed(std::string(c.key) + ".damaged"), c.stored);
        if (std::string(c.key) != "LastEpisodeId") {
            EXPECT_EQ(s.LastEpisodeId(), 102);
        }
        if (std::string(c.key) != "PlayerName") {
            EXPECT_EQ(s.PlayerName(), "Neighbour");
        }
        EXPECT_EQ(s.GetMissionCount(1), 2);
    }
}

// A negative balance alone is damage: it takes its starting value, and the other balances and every
// owned id (even one no table has) stay. The block is written again at once, so the next start
// finds nothing damaged, and the damaged block is kept aside as it was.
TEST_F(SaveDataRangesTest, ABalanceBelowZeroAloneTakesItsStartingValue) {
    const std::string damaged = Block(4, -5, INT_MAX, {1001, 424242}, {5001});
    prefs->SetString("EncryptedData", damaged);
    ASSERT_TRUE(prefs->Save());

    Log::StartCapture();
    SaveData& s = Restart();
    const std::string log = Log::StopCapture();
    ASSERT_EQ(s.DamagedValues().size(), 1u) << log;
    EXPECT_EQ(s.DamagedValues()[0].key, "EncryptedData");
    EXPECT_NE(s.DamagedValues()[0].cause.find("Cookie -5 is below 0"), std::string::npos) << s.DamagedValues()[0].cause;
    EXPECT_EQ(s.variables.Clover.Value(), 4);
    EXPECT_EQ(s.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie);
    EXPECT_EQ(s.variables.DyeingPotion.Value(), INT_MAX);
    EXPECT_EQ(s.PurchasedItems(), (std::set<int>{1001, 424242}));
    EXPECT_EQ(s.VariationColors(), (std::set<int>{5001}));
    EXPECT_EQ(Committed("EncryptedData.damaged"), Preferences::Value(damaged));
    EXPECT_EQ(StoredBlockText(), R"({"Clover":{"value":4},"Cookie":{"value":1000},"DyeingPotion":{"value":2147483647},)"
                                 R"("PurchasedItems":[1001,424242],"VariationColors":[5001]})");

    SaveData& r = Restart();
    EXPECT_TRUE(r.DamagedValues().empty());
    EXPECT_EQ(r.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie);
    EXPECT_EQ(Committed("EncryptedData.damaged"), Preferences::Value(damaged));
}

// One entry out of its range is dropped and the key is kept aside once; the other entries stay.
TEST_F(SaveDataRangesTest, AMapEntryOutOfItsRangeIsDroppedAlone) {
    struct Case {
        const char* key;
        const char* stored;
        const char* cause;
        std::function<void(const SaveData&)> check;
    } cases[] = {
        {"MissionProgress", R"({"1":2,"2":-3})", "entry 2: progress -3 is below 0",
         [](const SaveData& s) { EXPECT_EQ(s.MissionProgress(), (std::map<int, int>{{1, 2}})); }},
        {"ItemExtraCount", R"({"1001":2,"1002":0,"1003":-1})", "entry 1002: 0 extra copies",
         [](const SaveData& s) { EXPECT_EQ(s.ItemExtraCount(), (std::map<int, int>{{1001, 2}})); }},
        {"EpisodeClearGrades", R"({"101":3,"102":0})", "entry 102: no clear grade",
         [](const SaveData& s) {
             EXPECT_EQ(s.GetEpisodeClearGrade(101), EpisodeClearGrade::Gold);
             EXPECT_EQ(s.GetClearEpisodeCount(EpisodeClearGrade::None), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prefs->DeleteAll();
        prefs->SetString(c.key, c.stored);
        ASSERT_TRUE(prefs->Save());
        Log::StartCapture();
        SaveData& s = Restart();
        const std::string log = Log::StopCapture();
        ASSERT_EQ(s.DamagedValues().size(), 1u) << log;
        EXPECT_EQ(s.DamagedValues()[0].key, c.key);
        EXPECT_NE(s.DamagedValues()[0].cause.find(c.cause), std::string::npos) << s.DamagedValues()[0].cause;
        c.check(s);
        EXPECT_EQ(Committed(std::string(c.key) + ".damaged"), Preferences::Value(std::string(c.stored)));
    }
}

// Progress of missions and episodes that today's tables do not have is neither counted nor handed
// out, and neither lost: it is written back with its map, so a table that names them again finds
// it, and nothing of it is called damaged.
TEST_F(SaveDataRangesTest, EntriesOfUnknownIdsAreCarriedAlongButNotUsed) {
    prefs->SetString("MissionProgress", R"({"1":2,"77":5})");
    prefs->SetString("LastDailyMissionDate", R"({"88":"2024-05-03T14:22:01.0000000+00:00"})");
    prefs->SetString("EpisodeClearGrades", R"({"101":3,"555":3})");
    ASSERT_TRUE(prefs->Save());

    Log::StartCapture();
    SaveData& s = Restart();
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(s.DamagedValues().empty()) << log;
    EXPECT_NE(log.find("\"MissionProgress\": missions 77 not in the tables; kept in the store, not used"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"EpisodeClearGrades\": episodes 555 not in the tables"), std::string::npos) << log;
    EXPECT_EQ(s.MissionProgress(), (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(s.GetMissionCount(77), 0);
    EXPECT_TRUE(s.LastDailyMissionDate().empty());
    EXPECT_EQ(s.EpisodeClearGrades().size(), 1u);
    EXPECT_EQ(s.GetClearEpisodeCount(EpisodeClearGrade::Gold), 1);

    Clock::Set(*Clock::ParseLocal("2024-06-01 10:00:00"));
    s.ProceedMission(1, 3);  // daily: both maps are written
    s.UpdateEpisodeClearGrade(102, EpisodeClearGrade::Bronze);
    EXPECT_EQ(prefs->GetString("MissionProgress"), R"({"1":3,"77":5})");
    EXPECT_NE(prefs->GetString("LastDailyMissionDate").find(R"("88":"2024-05-03T14:22:01)"), std::string::npos);
    EXPECT_EQ(prefs->GetString("EpisodeClearGrades"), R"({"101":3,"102":1,"555":3})");

    // The tables name them again: they are back.
    MissionData::LoadData(
        "1,daily,MissionSaveCharacter,Mission/1,10,1,1,3\n"
        "77,once,MissionWriteReview,Mission/77,50,0,0,1\n");
    SaveData& r = Restart();
    EXPECT_EQ(r.GetMissionCount(77), 5);
    EXPECT_EQ(r.GetEpisodeClearGrade(555), EpisodeClearGrade::None);  // still unknown
}

TEST_F(SaveDataRangesTest, ANameTheStoreCouldNotReadBackIsNotStored) {
    SaveData& s = Fresh();
    s.SetPlayerName("Mira");
    Log::StartCapture();
    s.SetPlayerName("Mi\nra");
    s.SetPlayerName(std::string(65, 'a'));
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("Player name not stored: holds the control character U+000A"), std::string::npos) << log;
    EXPECT_EQ(s.PlayerName(), "Mira");
    EXPECT_EQ(prefs->GetString("PlayerName"), "Mira");
}

}  // namespace
}  // namespace pelloria
