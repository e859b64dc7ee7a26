// The save store over a store that fails: damaged files, reads that fail in the middle of Load,
// commits that fail. Whatever fails, no default is ever written over the player's values.
#include <gtest/gtest.h>

#include <filesystem>

#include "FaultingVfs.h"
#include "SaveTestSupport.h"
#include "StoreDamage.h"

namespace pelloria {
namespace {
namespace fs = std::filesystem;
using Area = SaveData::SaveArea;

// A thumbnail large enough that its record spans several pages of the file.
std::vector<std::uint8_t> BigThumbnail(int seed) {
    std::vector<std::uint8_t> bytes(6000);
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

class SaveDataFaultTest : public test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Clock::Set(*Clock::ParseLocal("2026-05-01 09:00:00"));
    }
    void TearDown() override {
        // The connections go before the file layer they were opened through.
        save.reset();
        prefs.reset();
        vfs.reset();
        SaveFixture::TearDown();
    }

    // A player with balances of their own, two characters, a background and some progress.
    void Play() {
        SaveData& s = Fresh();
        s.Credit(MoneyType::Cookie, 234);
        s.PurchaseItem(1002, true);
        for (int slot : {0, 1}) {
            SaveData::Character c;
            c.slotId = slot;
            c.partIds = {1001};
            c.thumbnail = BigThumbnail(slot);
            s.SaveCharacterSlot(c);
        }
        s.SaveBackgroundSlot(SaveData::Background{0, 203, {}, {1, 2, 3}});
        s.SelectEpisode(102);
        save.reset();
        prefs.reset();
    }
    // What the file holds, read by a connection of its own.
    std::optional<std::string> Committed(const std::string& key) { return test::CheckpointAndRead(File("prefs.db"), key); }

    std::unique_ptr<test::FaultingVfs> vfs;
};

TEST_F(SaveDataFaultTest, ADamagedRecordIsLostAloneAndTheRestComesBack) {
    Play();
    const auto block = Committed("EncryptedData");
    ASSERT_TRUE(test::DamagePageOf(File("prefs.db"), "Character0"));
    const std::vector<char> damaged = test::ReadBytes(File("prefs.db"));

    SaveData& s = Restart();
    ASSERT_TRUE(s.LastRepair());
    const SaveData::Repair& repair = *s.LastRepair();
    EXPECT_EQ(repair.keptAs, File("prefs.db.damaged-20260501-090000"));
    EXPECT_EQ(test::ReadBytes(repair.keptAs), damaged);
    EXPECT_EQ(repair.recovered, (std::vector<Area>{Area::Balances, Area::Characters, Area::Backgrounds, Area::Progress}));
    EXPECT_EQ(repair.lost, (std::vector<Area>{Area::Characters}));

    // The player's own balances and the rest, not a new player's.
    EXPECT_EQ(s.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie + 234);
    EXPECT_TRUE(s.PurchasedItems().contains(1002));
    EXPECT_EQ(s.LastSelectedEpisodeId(), 102);
    EXPECT_EQ(s.Backgrounds().size(), 1u);
    EXPECT_FALSE(s.CharacterSlots()[0]);
    ASSERT_TRUE(s.CharacterSlots()[1]);
    EXPECT_EQ(s.CharacterSlots()[1]->partIds, (std::vector<int>{1001}));
    EXPECT_TRUE(s.DamagedValues().empty());

    // The repaired store is written as any other.
    EXPECT_FALSE(prefs->HasPending());
    EXPECT_EQ(Committed("EncryptedData"), block);
    s.Credit(MoneyType::Clover, 1);
    EXPECT_EQ(prefs->Fault(), StoreFault::None);
    EXPECT_EQ(Restart().variables.Clover.Value(), EncryptedSaveVariables::StartingClover + 1);
    EXPECT_FALSE(save->LastRepair());
}

TEST_F(SaveDataFaultTest, AFileThatIsNoDatabaseGivesANewGameAndKeepsTheFile) {
    Play();
    test::FillWithNoise(File("prefs.db"), 30000, 11);
    const std::vector<char> damaged = test::ReadBytes(File("prefs.db"));
    save.reset();
    prefs = Preferences::OpenOrRecover(dir.Path());
    ASSERT_TRUE(prefs);
    save = std::make_unique<SaveData>(*prefs, dir.Path(), settings);
    save->Load();
    ASSERT_TRUE(save->LastRepair());
    EXPECT_TRUE(save->LastRepair()->recovered.empty());
    EXPECT_EQ(save->LastRepair()->lost, (std::vector<Area>{Area::Other}));
    EXPECT_EQ(test::ReadBytes(save->LastRepair()->keptAs), damaged);
    EXPECT_EQ(save->variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie);
    EXPECT_FALSE(prefs->HasPending());
}

// A read that fails at any point of Load, once or from then on: either the store is repaired and
// everything comes back, or nothing at all is written.
TEST_F(SaveDataFaultTest, AReadThatFailsDuringLoadNeverTurnsIntoDefaultsOnDisk) {
    Play();
    const auto character = Committed("Character1");
    ASSERT_TRUE(character);
    for (int after : {0, 2, 5, 9, 14, 20, 30}) {
        for (int times : {1, -1}) {
            SCOPED_TRACE("read " + std::to_string(after) + " fails, " + (times < 0 ? "and every one after" : "once"));
            const auto block = Committed("EncryptedData");
            save.reset();
            prefs.reset();
            vfs = std::make_unique<test::FaultingVfs>();
            vfs->faults.only = "prefs.db";
            prefs = Preferences::Open(dir.Path());
            ASSERT_TRUE(prefs);
            vfs->faults.read = {.after = after, .times = times, .code = SQLITE_IOERR_READ};
            save = std::make_unique<SaveData>(*prefs, dir.Path(), settings);
            save->Load();
            const bool failedForGood = !prefs->ReadError().empty();
            if (!failedForGood) {
                EXPECT_EQ(save->variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie + 234);
                EXPECT_TRUE(save->CharacterSlots()[1]);
            }
            save->Credit(MoneyType::Clover, 1);
            vfs->Clear();
            if (failedForGood) {
                EXPECT_TRUE(prefs->HasPending());
                EXPECT_NE(prefs->Fault(), StoreFault::None);
            }
            save.reset();
            prefs.reset();
            vfs.reset();
            EXPECT_EQ(Committed("Character1"), character);
            if (failedForGood) {
                EXPECT_EQ(Committed("EncryptedData"), block);
            }
        }
    }
}

TEST_F(SaveDataFaultTest, AnActionWhoseCommitFailsIsKeptAndLandsWhenTheDiskHasRoomAgain) {
    Play();
    vfs = std::make_unique<test::FaultingVfs>();
    vfs->faults.only = "prefs.db";
    SaveData& s = Restart();
    vfs->faults.write = {.after = 0, .times = -1, .code = SQLITE_FULL};
    {
        auto change = s.BeginChange();
        s.Debit(MoneyType::Cookie, 100);
        s.PurchaseItem(1004, true);
    }
    EXPECT_EQ(prefs->Fault(), StoreFault::NoSpace);
    EXPECT_TRUE(prefs->HasPending());
    EXPECT_TRUE(s.PurchasedItems().contains(1004));
    s.SelectEpisode(103);  // play goes on, each action tried at once

    vfs->Clear();
    EXPECT_TRUE(prefs->SaveIfDue(std::chrono::steady_clock::now() + std::chrono::seconds(9)));
    SaveData& again = Restart();
    EXPECT_TRUE(again.PurchasedItems().contains(1004));
    EXPECT_EQ(again.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie + 134);
    EXPECT_EQ(again.LastSelectedEpisodeId(), 103);
}

TEST_F(SaveDataFaultTest, ADamagedValueInAFileThatMayOnlyBeReadIsLeftUntouched) {
    Play();
    Restart(false);
    prefs->SetString("Option", "{not json");
    ASSERT_TRUE(prefs->Save());
    vfs = std::make_unique<test::FaultingVfs>();
    vfs->faults.only = "prefs.db";
    vfs->faults.readOnly = true;
    SaveData& s = Restart();
    ASSERT_EQ(s.DamagedValues().size(), 1u);
    EXPECT_EQ(prefs->Fault(), StoreFault::NotAllowed);
    EXPECT_TRUE(prefs->HasPending());  // the copy aside waits with everything else
    save.reset();
    prefs.reset();
    vfs.reset();
    EXPECT_EQ(Committed("Option"), "{not json");
    EXPECT_FALSE(Committed("Option.damaged"));
}

}  // namespace
}  // namespace pelloria
