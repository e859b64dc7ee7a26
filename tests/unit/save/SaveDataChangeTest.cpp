#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

class SaveDataChangeTest : public test::SaveFixture {
protected:
    // The store as another process sees it: only what was committed.
    std::unique_ptr<Preferences> Committed() { return Preferences::Open(dir.Path()); }
};

// A quest reward: a grade, balances, parts and a saved scene, as one player action.
TEST_F(SaveDataChangeTest, AChangeLandsWholeInOneCommitAndNothingBefore) {
    SaveData& s = Fresh();
    const std::string oldBlock = prefs->GetString("EncryptedData");
    const std::uint64_t before = prefs->CommitCount();
    {
        auto change = s.BeginChange();
        s.Debit(MoneyType::Cookie, 100);
        s.PurchaseItem(1002, true);
        s.Credit(MoneyType::DyeingPotion, 3);
        s.PurchaseItem(1001, true);
        s.UpdateEpisodeClearGrade(101, EpisodeClearGrade::Gold);
        SaveData::Background scene;
        scene.thumbnail = {4, 2};
        s.SaveBackgroundSlot(scene);

        // Memory follows at once; the disk sees nothing yet, not even after a flush of the
        // preferences such as the one at the end of every frame.
        EXPECT_EQ(s.PurchasedItems(), (std::set<int>{1001, 1002}));
        EXPECT_TRUE(prefs->Save());
        auto other = Committed();
        for (const char* key : {"NewPartsItems", "ItemExtraCount", "EpisodeClearGrades", "LastEpisodeId",
                                "Background1", "BackgroundSlotIndices"}) {
            EXPECT_FALSE(other->HasKey(key)) << key;
        }
        EXPECT_EQ(other->GetString("EncryptedData"), oldBlock);
        // The thumbnail is on disk before the commit that refers to it.
        EXPECT_TRUE(std::filesystem::exists(File("Background1.png")));
    }
    EXPECT_EQ(prefs->CommitCount(), before + 1);
    EXPECT_FALSE(prefs->HasPending());

    SaveData& r = Restart();
    EXPECT_EQ(r.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie - 100);
    EXPECT_EQ(r.variables.DyeingPotion.Value(), EncryptedSaveVariables::StartingDyeingPotion + 3);
    EXPECT_EQ(r.PurchasedItems(), (std::set<int>{1001, 1002}));
    EXPECT_EQ(r.VariationColors(), (std::set<int>{5001, 5003}));
    EXPECT_EQ(r.NewPartsItems(), (std::set<int>{1001, 1002}));
    EXPECT_EQ(r.ItemExtraCount(), (std::map<int, int>{{1001, 1}}));
    EXPECT_EQ(r.GetEpisodeClearGrade(101), EpisodeClearGrade::Gold);
    EXPECT_EQ(r.LastEpisodeId(), 102);
    ASSERT_EQ(r.Backgrounds().size(), 1u);
}

TEST_F(SaveDataChangeTest, OnlyTheOutermostChangeCommits) {
    SaveData& s = Fresh();
    const std::uint64_t before = prefs->CommitCount();
    {
        auto outer = s.BeginChange();
        {
            SaveData::Change inner(s);
            s.SetPlayerName("Mira");
            s.SelectEpisode(102);
        }
        EXPECT_EQ(prefs->CommitCount(), before);
        EXPECT_FALSE(Committed()->HasKey("PlayerName"));
        s.MissionAchieved(2);
    }
    EXPECT_EQ(prefs->CommitCount(), before + 1);
    auto other = Committed();
    EXPECT_EQ(other->GetString("PlayerName"), "Mira");
    EXPECT_EQ(other->GetInt("LastSelectedEpisodeId"), 102);
    EXPECT_EQ(other->GetInt("AchievedMission"), 2);
}

// Outside a change every operation is one commit of its own, however many keys it writes; the
// character-slot writes wait for the preferences' next flush, as they always did.
TEST_F(SaveDataChangeTest, OutsideAChangeEachOperationIsOneCommit) {
    SaveData& s = Fresh();
    struct Case {
        const char* what;
        std::function<void()> operation;
        std::uint64_t commits;
    } cases[] = {
        {"first acquisition of a free part with a new mark", [&] { s.PurchaseItem(1001, true); }, 1},
        {"another copy of an owned part", [&] { s.PurchaseItem(1001, false); }, 1},
        {"a balance change", [&] { s.Credit(MoneyType::Clover, 3); }, 1},
        {"an unchanged balance", [&] { s.Credit(MoneyType::Clover, 0); }, 0},
        {"a daily mission's progress and date", [&] { s.ProceedMission(1, 2); }, 1},
        {"a new background", [&] { s.SaveBackgroundSlot(SaveData::Background{}); }, 1},
        {"a removed background", [&] { s.RemoveBackgroundSlot(1); }, 1},
        {"a saved character", [&] { s.SaveCharacterSlot(SaveData::Character{}); }, 0},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = prefs->CommitCount();
        c.operation();
        EXPECT_EQ(prefs->CommitCount() - before, c.commits) << c.what;
    }
    EXPECT_TRUE(prefs->HasPending());  // the character, until the next flush
}

TEST_F(SaveDataChangeTest, ReadsInsideAChangeSeeItsOwnWrites) {
    SaveData& s = Fresh();
    auto change = s.BeginChange();
    SaveData::Background scene;
    scene.backgroundImageId = 203;
    const int slot = s.SaveBackgroundSlot(scene)->slotId;
    const auto reread = s.GetBackgroundSaveData(slot);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->backgroundImageId, 203);
    s.RemoveBackgroundSlot(slot);
    EXPECT_FALSE(s.GetBackgroundSaveData(slot));
}

}  // namespace
}  // namespace pelloria
