/*
 * Checks what loading makes of a store: an empty one, one written by play, ones holding damaged
 * values, and one that lives in memory. Most tests put raw values in through prefs, or let
 * SaveData write them, and then have a new SaveData load them with Restart. What came back is read
 * from the reference Restart returns, not from one taken earlier, while prefs shows which keys the
 * load left behind. Raw values need prefs->Save() before the restart, so that they are committed
 * when the load reads them. Loads that are expected to report damage run between Log::StartCapture
 * and Log::StopCapture.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "SaveTestSupport.h"
#include "save/SaveFiles.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

using test::SaveFixture;

// Returns an empty text when the block cannot be deciphered, after recording the cipher's error as
// a failure, so the caller's comparison fails too instead of reading an empty optional. The check
// is an EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns a string.
std::string Decipher(const SaveSettings& settings, const std::string& block) {
    const auto plain = SaveCipher(settings.encryptionKey).Decrypt(block);
    EXPECT_TRUE(plain.text) << plain.error;
    return plain.text.value_or("");
}

// Writes a value no game code could write (an integer beyond 32 bits), as another program might.
void RawSet(const std::string& dbPath, const std::string& key, long long value) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on with the value it had
    // stored.
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    // An UPDATE that matches no row also returns SQLITE_OK, so the key must already be committed:
    // callers store a placeholder with SetInt and Save before they come here.
    const std::string sql = "UPDATE prefs SET value = " + std::to_string(value) + " WHERE key = '" + key + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class SaveDataLoadTest : public SaveFixture {};

TEST_F(SaveDataLoadTest, FreshInstallWritesTheBlockWithStartingBalancesAndDefaults) {
    SaveData& s = Fresh();
    EXPECT_EQ(SaveData::Instance(), &s);
    EXPECT_FALSE(prefs->HasPending());
    // The block is compared as one text, so the order of its keys and the lack of spaces count as
    // much as the balances and the two empty lists.
    EXPECT_EQ(Decipher(settings, prefs->GetString("EncryptedData")),
              R"({"Clover":{"value":9},"Cookie":{"value":1000},"DyeingPotion":{"value":5},)"
              R"("PurchasedItems":[],"VariationColors":[]})");
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"EncryptedData"}));  // nothing else is written
    // None of the values below has a key in the store, as the check above shows, so they are
    // defaults that SaveData supplies itself.
    EXPECT_TRUE(s.option.push);
    EXPECT_TRUE(s.option.sound);
    EXPECT_EQ(s.CharacterSlotCount(), 3);
    EXPECT_EQ(s.CharacterSlots().size(), 3u);
    EXPECT_EQ(s.LastEpisodeId(), 101);
    EXPECT_EQ(s.LastSelectedEpisodeId(), 101);
    EXPECT_EQ(s.LastBackgroundSlotId(), 1);
    EXPECT_EQ(s.LastAttendanceDate().Ticks(), 0);
    EXPECT_TRUE(s.DamagedValues().empty());
}

TEST_F(SaveDataLoadTest, EveryKeyComesBackAfterARestart) {
    // The dates saved below are compared with DateTime::Now() after the restart, which only works
    // on a clock that stands still in between.
    Clock::Set(*Clock::ParseLocal("2024-06-01 10:00:00"));
    SaveData& s = Fresh();
    // Debits down to a known rest: from 9 Clover 5 are taken and 4 stay, from 1000 Cookie 923 are
    // taken and 77 stay. Neither rest equals a starting balance, so a load that fell back to
    // defaults would show.
    s.Debit(MoneyType::Clover, EncryptedSaveVariables::StartingClover - 4);
    s.Debit(MoneyType::Cookie, EncryptedSaveVariables::StartingCookie - 77);
    s.PurchaseItem(1001, true);
    s.PurchaseItem(1002, false);
    s.option.isPlayedStory = true;
    s.SaveOptions();
    s.SetPlayerName("Mira");
    s.SaveLastAttendanceDay(4);
    s.SaveLastFreeGachaDate();
    s.ProceedMission(1, 2);
    s.ProceedMission(2, 1);
    s.MissionAchieved(2);
    s.UpdateEpisodeClearGrade(101, EpisodeClearGrade::Silver);
    s.SelectEpisode(102);
    // Raises the slot count from 3 to 4. Slot ids start at 0, so slot 3, used just below, exists
    // only after this call.
    s.AddCharacterSlot();
    SaveData::Character c;
    c.slotId = 3;
    c.thumbnail = {1, 2, 3};
    s.SaveCharacterSlot(c);
    s.SetMainCharacter(3);
    // No slot id is set here, so the save hands out the next one, which is 1 in a new store.
    // SaveStudio refers to the background by that id.
    SaveData::Background b;
    b.backgroundImageId = 203;
    b.thumbnail = {9};
    s.SaveBackgroundSlot(b);
    s.SaveStudio(1, {SaveData::Entity{}});

    SaveData& r = Restart();
    EXPECT_TRUE(r.DamagedValues().empty());
    EXPECT_EQ(r.variables.Clover.Value(), 4);
    EXPECT_EQ(r.variables.Cookie.Value(), 77);
    EXPECT_EQ(r.PurchasedItems(), (std::set<int>{1001, 1002}));
    // Bought only through PurchaseItem: 5001 came with item 1001 and 5003 with item 1002.
    EXPECT_EQ(r.VariationColors(), (std::set<int>{5001, 5003}));
    EXPECT_EQ(r.ItemExtraCount(), (std::map<int, int>{{1001, 1}}));
    EXPECT_EQ(r.NewPartsItems(), (std::set<int>{1001}));
    EXPECT_TRUE(r.option.isPlayedStory);
    EXPECT_EQ(r.PlayerName(), "Mira");
    EXPECT_EQ(r.LastAttendanceDay(), 4);
    EXPECT_EQ(r.LastAttendanceDate(), DateTime::Now());
    EXPECT_EQ(r.LastFreeGachaDate(), DateTime::Now());
    EXPECT_EQ(r.MissionProgress(), (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(r.LastDailyMissionDate().size(), 1u);  // only the daily mission keeps a date
    EXPECT_EQ(r.AchievedMission(), 2);
    EXPECT_EQ(r.GetEpisodeClearGrade(101), EpisodeClearGrade::Silver);
    // Moved on from 101 by the Silver clear of that episode, while the selected episode below
    // comes from SelectEpisode.
    EXPECT_EQ(r.LastEpisodeId(), 102);
    EXPECT_EQ(r.LastSelectedEpisodeId(), 102);
    EXPECT_EQ(r.CharacterSlotCount(), 4);
    ASSERT_TRUE(r.GetMainCharacter());
    // The test never sets a name, so this one was given when the slot was saved. Its number is not
    // the slot id, which is 3.
    EXPECT_EQ(r.GetMainCharacter()->name, "Character1");
    ASSERT_EQ(r.Backgrounds().size(), 1u);
    EXPECT_EQ(r.Backgrounds()[0]->thumbnail, (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(r.StudioBackgroundSlotId(), 1);
    EXPECT_EQ(r.StudioEntities().size(), 1u);
}

// An empty object is a valid value and not damage: options missing from it keep their default of
// true, and a map read from it is empty.
TEST_F(SaveDataLoadTest, EmptyMapsAndOptionsKeepTheirDefaults) {
    prefs->SetString("Option", "{}");
    prefs->SetString("MissionProgress", "{}");
    prefs->SetString("ItemExtraCount", "{}");
    ASSERT_TRUE(prefs->Save());
    SaveData& s = Restart();
    EXPECT_TRUE(s.option.push);
    EXPECT_TRUE(s.option.sound);
    EXPECT_TRUE(s.MissionProgress().empty());
    EXPECT_TRUE(s.DamagedValues().empty());
}

TEST_F(SaveDataLoadTest, CharactersArePlacedByTheirOwnSlotIdAndOnlyWithinTheSlotCount) {
    auto record = [](int slotId, const char* name) {
        SaveData::Character c;
        c.slotId = slotId;
        c.name = name;
        c.thumbnail = {7, 7};
        return SaveJson::ToJson(c);
    };
    // The key says slot 0 and the record says slot 1. The record wins, so slot 0 stays empty
    // below.
    prefs->SetString("Character0", record(1, "placed by slotId"));
    prefs->SetString("Character2", "");  // an empty text is no record
    prefs->SetString("Character5", record(5, "beyond the slot count"));
    ASSERT_TRUE(prefs->Save());
    // The image file goes by the slot the record lands in, 1, and not by its key, Character0. Its
    // single byte 42 differs from the record's {7, 7}, which shows where the thumbnail came from.
    ASSERT_TRUE(SaveFiles::WriteAtomically(File("Character1.png"), {42}));

    SaveData& s = Restart();
    const auto& slots = s.CharacterSlots();
    // No CharacterSlotNum is stored, so the default of 3 holds and the record for slot 5 has no
    // place. It is passed over without being reported as damage.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_FALSE(slots[0]);
    ASSERT_TRUE(slots[1]);
    EXPECT_EQ(slots[1]->name, "placed by slotId");
    EXPECT_EQ(slots[1]->thumbnail, (std::vector<std::uint8_t>{42}));  // the file wins over the record's bytes
    EXPECT_FALSE(slots[2]);
    EXPECT_TRUE(s.DamagedValues().empty());
}

TEST_F(SaveDataLoadTest, BackgroundsComeBackInIndexOrderSkippingMissingKeys) {
    auto record = [](int slotId, int image) {
        SaveData::Background b;
        b.slotId = slotId;
        b.backgroundImageId = image;
        b.thumbnail = {1};
        return SaveJson::ToJson(b);
    };
    // The list names 5, 2 and 4, but no Background4 is stored. The result is 5 then 2: the gap
    // closes and the listed order is kept, not sorted.
    prefs->SetString("BackgroundSlotIndices", R"({"lastSlotId":6,"indices":[5,2,4]})");
    prefs->SetString("Background5", record(5, 500));
    prefs->SetString("Background2", record(2, 200));
    ASSERT_TRUE(prefs->Save());
    ASSERT_TRUE(SaveFiles::WriteAtomically(File("Background2.png"), {2, 2}));

    SaveData& s = Restart();
    ASSERT_EQ(s.Backgrounds().size(), 2u);
    EXPECT_EQ(s.Backgrounds()[0]->backgroundImageId, 500);
    EXPECT_EQ(s.Backgrounds()[0]->thumbnail, (std::vector<std::uint8_t>{1}));  // no file: own bytes kept
    EXPECT_EQ(s.Backgrounds()[1]->backgroundImageId, 200);
    EXPECT_EQ(s.Backgrounds()[1]->thumbnail, (std::vector<std::uint8_t>{2, 2}));
    EXPECT_EQ(s.LastBackgroundSlotId(), 6);
}

// Each damaged value is kept aside, logged with its key and cause, and only it falls back.
TEST_F(SaveDataLoadTest, DamagedValuesAreKeptAsideAndOnlyTheyFallBack) {
    // Uses the same key as the store, so the second case deciphers properly and fails only at the
    // JSON step. The three block cases thus stop at three different stages: Base64, deciphering,
    // parsing.
    SaveCipher cipher(settings.encryptionKey);
    struct Case {
        const char* key;
        std::optional<std::string> text;  // none: stored as the integer `number`
        const char* cause;
        // Read only when text is empty. 0 is a marker and is not what the load sees: the loop then
        // replaces the row with 1LL << 40, which is 1099511627776.
        int number = 7;
    } cases[] = {
        {"EncryptedData", "not-base64!", "not Base64"},
        {"EncryptedData", cipher.Encrypt("{\"Clover\":"), "deciphered, but not valid JSON"},
        {"EncryptedData", "QUJDREVGR0g=", "cannot decipher"},
        {"Option", "{\"push\":\"yes\"}", "push: not true or false"},
        {"PlayerName", std::nullopt, "a number where a text belongs"},
        {"LastAttendanceDate", "yesterday", "is not a tick count"},
        {"LastEpisodeId", "105", "a text where a number belongs"},
        {"CharacterSlotNum", std::nullopt, "not a possible number of character slots", 2},
        {"CharacterSlotNum", std::nullopt, "out of the 32-bit range", 0},
        {"EpisodeClearGrades", "{\"101\":9}", "not a clear grade"},
        {"Character1", "{\"slotId\":1,\"partIds\":[\"x\"]}", "partIds[0]: not a number"},
        {"Studio", "[]", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Also removes the copies made by the case before. EncryptedData is damaged three times,
        // and a leftover copy would take the name EncryptedData.damaged that is read below.
        prefs->DeleteAll();
        prefs->SetInt("LastSelectedEpisodeId", 103);  // an intact neighbour
        if (c.text) {
            prefs->SetString(c.key, *c.text);
        } else {
            prefs->SetInt(c.key, c.number);
        }
        ASSERT_TRUE(prefs->Save());
        // Comes after Save, because RawSet can only change a row that is already in the file.
        if (c.number == 0) RawSet(prefs->Path(), c.key, 1LL << 40);

        Log::StartCapture();
        SaveData& s = Restart();
        const std::string log = Log::StopCapture();
        ASSERT_EQ(s.DamagedValues().size(), 1u);
        EXPECT_EQ(s.DamagedValues()[0].key, c.key);
        EXPECT_NE(s.DamagedValues()[0].cause.find(c.cause), std::string::npos) << s.DamagedValues()[0].cause;
        EXPECT_NE(log.find(std::string("\"") + c.key + "\" is damaged"), std::string::npos) << log;
        EXPECT_EQ(s.LastSelectedEpisodeId(), 103);
        EXPECT_EQ(s.variables.Clover.Value(), EncryptedSaveVariables::StartingClover);
        EXPECT_TRUE(s.option.push);
        EXPECT_EQ(s.CharacterSlotCount(), 3);
        // The damaged original is committed under its own name, exactly as it was.
        auto reopened = Preferences::Open(dir.Path());
        // Read through a second connection, which sees only what the load has committed and not
        // what might still be pending in prefs.
        const auto copy = reopened->Get(std::string(c.key) + ".damaged");
        ASSERT_TRUE(copy);
        if (c.text) {
            EXPECT_EQ(std::get<std::string>(*copy), *c.text);
        } else {
            // The small numbers 7 and 2 come back as integers, the one beyond 32 bits as the text
            // "1099511627776".
            EXPECT_EQ(*copy, c.number == 0 ? Preferences::Value(std::to_string(1LL << 40))
                                           : Preferences::Value(std::int64_t{c.number}));
        }
    }
}

// A player with five slots has characters in slots 0 and 4; the count of slots is then damaged.
TEST_F(SaveDataLoadTest, ADamagedSlotCountStillReachesEverySavedCharacter) {
    auto record = [](int slotId) {
        SaveData::Character c;
        c.slotId = slotId;
        c.name = "Slot" + std::to_string(slotId);
        return SaveJson::ToJson(c);
    };
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: stored as the integer `number`
        long long number = 0;
    } cases[] = {
        {"a text", "5"},
        {"fewer than the default", std::nullopt, 2},
        {"more than any player can buy", std::nullopt, 5000},
        {"beyond 32 bits", std::nullopt, 1LL << 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs->DeleteAll();
        prefs->SetString("Character0", record(0));
        prefs->SetString("Character4", record(4));
        prefs->SetString("Character4.damaged", "{");  // neither of these names a slot
        // The record itself is valid, but the leading zero keeps the key from counting as slot 7.
        // If it did count, the recovered number of slots would be 8.
        prefs->SetString("Character07", record(7));
        if (c.text) {
            prefs->SetString("CharacterSlotNum", *c.text);
        } else {
            // Only a placeholder, so that RawSet finds a row to update; the case's own number
            // replaces it after the commit.
            prefs->SetInt("CharacterSlotNum", 3);
        }
        ASSERT_TRUE(prefs->Save());
        if (!c.text) RawSet(prefs->Path(), "CharacterSlotNum", c.number);

        Log::StartCapture();
        SaveData& s = Restart();
        Log::StopCapture();
        ASSERT_EQ(s.DamagedValues().size(), 1u);
        EXPECT_EQ(s.DamagedValues()[0].key, "CharacterSlotNum");
        EXPECT_TRUE(prefs->HasKey("CharacterSlotNum.damaged"));
        // Taken from the highest character key found: slot 4 needs 4 + 1 = 5 slots. The same 5
        // results whether the damaged value was 2, 5000 or a text, so nothing of that value is
        // used.
        EXPECT_EQ(s.CharacterSlotCount(), 5);
        ASSERT_EQ(s.CharacterSlots().size(), 5u);
        ASSERT_TRUE(s.CharacterSlots()[4]);
        EXPECT_EQ(s.CharacterSlots()[4]->name, "Slot4");
        // Saving into the recovered slot keeps the character there, as an occupied slot.
        SaveData::Character edited = *s.CharacterSlots()[4];
        edited.partIds = {1001};
        // The name survives an edit of the parts, which shows that the slot was treated as
        // occupied and not as a new character.
        EXPECT_EQ(s.SaveCharacterSlot(edited)->name, "Slot4");
    }
}

// A readable count is believed: a key beyond it is left alone (not read, not removed), as a store
// can hold one from slots the count no longer covers.
TEST_F(SaveDataLoadTest, AReadableSlotCountIsBelievedOverTheKeys) {
    SaveData::Character c;
    c.slotId = 4;
    prefs->SetInt("CharacterSlotNum", 3);
    prefs->SetString("Character4", SaveJson::ToJson(c));
    ASSERT_TRUE(prefs->Save());
    SaveData& s = Restart();
    // The stored 3 is a possible count, so no search through the keys takes place. With a damaged
    // count the same Character4 would have raised it to 5.
    EXPECT_EQ(s.CharacterSlotCount(), 3);
    EXPECT_TRUE(s.DamagedValues().empty());
    EXPECT_TRUE(prefs->HasKey("Character4"));
}

TEST_F(SaveDataLoadTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    // The first round fills Option.damaged. The second finds that name taken by a different text
    // and moves on to Option.damaged.2. The third finds its text already kept and adds nothing.
    for (const char* text : {"first", "second", "second"}) {
        prefs->SetString("Option", text);
        ASSERT_TRUE(prefs->Save());
        Log::StartCapture();
        Restart();
        Log::StopCapture();
    }
    EXPECT_EQ(prefs->GetString("Option.damaged"), "first");
    EXPECT_EQ(prefs->GetString("Option.damaged.2"), "second");
    EXPECT_FALSE(prefs->HasKey("Option.damaged.3"));  // the same damage is kept once
}

TEST_F(SaveDataLoadTest, DamagedBackgroundIndexIsRebuiltFromTheStoredBackgrounds) {
    SaveData& s = Fresh();
    // Saved in turn without ids, the three get slot ids 1, 2 and 3.
    for (int image : {10, 20, 30}) {
        SaveData::Background b;
        b.backgroundImageId = image;
        s.SaveBackgroundSlot(b);
    }
    s.RemoveBackgroundSlot(2);
    // Breaks only the index; the records of slots 1 and 3 are still stored under their own keys,
    // and the load finds them there.
    prefs->SetString("BackgroundSlotIndices", "{broken");
    ASSERT_TRUE(prefs->Save());
    Log::StartCapture();
    SaveData& r = Restart();
    Log::StopCapture();
    ASSERT_EQ(r.Backgrounds().size(), 2u);
    EXPECT_EQ(r.Backgrounds()[0]->slotId, 1);
    EXPECT_EQ(r.Backgrounds()[1]->slotId, 3);
    // The next id to hand out is the highest one found plus one, 3 + 1 = 4. Counting the two
    // remaining backgrounds would give 3 and overwrite a stored one.
    EXPECT_EQ(r.LastBackgroundSlotId(), 4);  // id 3 is never handed out again
}

}  // namespace
}  // namespace pelloria

namespace pelloria {
namespace {

// When the preference file cannot be opened the game plays on a store in memory, whose data
// folder may be unusable too: everything works for the run, and nothing reaches a disk.
TEST(SaveDataInMemoryTest, PlaysOnAStoreInMemoryWithoutAUsableDataFolder) {
    // This is a plain TEST without SaveFixture, so it loads the tables and builds the settings
    // itself before any SaveData exists.
    test::LoadSmallTables();
    const SaveSettings settings = test::GameSaveSettings();
    test::TempDir dir;
    const std::string blocked = dir.Path() + "/a-file";
    std::ofstream(blocked) << "a file where the data folder should be";
    // The parent of this path is a regular file, so no folder can be created here and each attempt
    // to write a thumbnail file fails.
    const std::string dataDir = blocked + "/data";
    auto prefs = Preferences::OpenInMemory();
    ASSERT_TRUE(prefs);

    Log::StartCapture();
    {
        // The inner scope destroys this object before the second is built, so what the second one
        // knows can only come from prefs.
        SaveData s(*prefs, dataDir, settings);
        s.Load();
        {
            auto change = s.BeginChange();
            s.Debit(MoneyType::Cookie, 100);
            s.PurchaseItem(1002, true);
        }
        SaveData::Character c;
        c.slotId = 1;
        c.thumbnail = {1, 2};
        // The save still returns the character although its image file cannot be written; the
        // failure only reaches the log, which is searched at the end.
        ASSERT_TRUE(s.SaveCharacterSlot(c));
        s.SetMainCharacter(1);
        s.SaveBackgroundSlot(SaveData::Background{});
        s.SetPlayerName("Mira");
        EXPECT_TRUE(s.DamagedValues().empty());
    }
    // A second store on the same memory, as the game reaches it again later in the run.
    SaveData r(*prefs, dataDir, settings);
    r.Load();
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(r.DamagedValues().empty()) << log;
    EXPECT_EQ(r.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie - 100);
    EXPECT_EQ(r.PurchasedItems(), (std::set<int>{1002}));
    ASSERT_TRUE(r.GetMainCharacter());
    EXPECT_EQ(r.GetMainCharacter()->thumbnail, (std::vector<std::uint8_t>{1, 2}));  // the record's own bytes
    EXPECT_EQ(r.Backgrounds().size(), 1u);
    EXPECT_EQ(r.PlayerName(), "Mira");
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    EXPECT_NE(log.find("thumbnail not written"), std::string::npos) << log;  // told, not crashed
}

}  // namespace
}  // namespace pelloria
