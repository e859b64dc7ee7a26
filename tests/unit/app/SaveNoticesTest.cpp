/*
 * Checks which messages the player gets about a store that can't be written, commits that fail, or
 * a save that was repaired. SaveNotices receives a State and returns the texts that are due,
 * remembering what it has already said. Most states are made up by hand; the repair test damages a
 * real store on disk, loads it and passes the resulting SaveData in. Expected texts come from the
 * shipped translations, with English as the starting language.
 */
#include "app/SaveNotices.h"

#include <gtest/gtest.h>

#include "StoreDamage.h"
#include "TempDir.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"

namespace pelloria {
namespace {

class SaveNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
        Localization::Instance().SetCurrentLanguage("en");
        Log::StartCapture();
    }
    // Language, clock and log capture are shared by the process, so they are reset even for tests
    // that didn't change them.
    void TearDown() override {
        Log::StopCapture();
        Localization::Instance().SetCurrentLanguage("en");
        Clock::UseSystemClock();
    }
    // Reports a wrong count but still returns a string, because calling front on an empty list
    // would be undefined.
    static std::string Only(const std::vector<std::string>& texts) {
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? "" : texts.front();
    }
};

TEST_F(SaveNoticesTest, ARunThatSavesNothingSaysWhy) {
    const struct {
        StoreFault fault;
        const char* key;
    } cases[] = {
        {StoreFault::OtherCopy, "Common/SaveOtherCopy"},
        {StoreFault::NoSpace, "Common/SaveUnavailableNoSpace"},
        {StoreFault::NotAllowed, "Common/SaveUnavailableNotAllowed"},
        {StoreFault::Busy, "Common/SaveUnavailableInUse"},
        {StoreFault::Damaged, "Common/SaveUnavailableDamaged"},
        {StoreFault::Unavailable, "Common/SaveUnavailable"},
    };
    for (const auto& c : cases) {
        // A new object for each fault, since one that has spoken stays silent afterwards.
        SaveNotices notices;
        SaveNotices::State state{.unsaved = true, .openFault = c.fault};
        EXPECT_EQ(Only(notices.Take(state)), Tr(c.key)) << c.key;
        // A run that saves nothing has no commits to fail: nothing more is said, and nothing twice.
        state.commitFault = StoreFault::Busy;
        EXPECT_TRUE(notices.Take(state).empty()) << c.key;
    }
}

TEST_F(SaveNoticesTest, EachCauseOfFailingCommitsIsToldOnce) {
    SaveNotices notices;
    SaveNotices::State state;
    EXPECT_TRUE(notices.Take(state).empty());
    state.commitFault = StoreFault::Busy;
    state.pending = true;
    EXPECT_EQ(Only(notices.Take(state)), Tr("Common/SaveInUse"));
    EXPECT_TRUE(notices.Take(state).empty());
    state.commitFault = StoreFault::NoSpace;
    EXPECT_EQ(Only(notices.Take(state)), Tr("Common/SaveNoSpace"));
    // Busy was told before NoSpace, and its return stays silent: the memory covers every cause
    // told so far, not just the latest.
    state.commitFault = StoreFault::Busy;
    EXPECT_TRUE(notices.Take(state).empty());
}

// The repair of a store with a lost character, told with what came back and what did not, in
// either language; a damaged value is "kept aside" only once its copy is on disk.
TEST_F(SaveNoticesTest, ARepairSaysWhatCameBackAndWhatWasLost) {
    Clock::Set(*Clock::ParseLocal("2026-05-01 09:00:00"));
    test::TempDir dir;
    SaveSettings settings;
    {
        auto prefs = Preferences::Open(dir.Path());
        ASSERT_TRUE(prefs);
        std::string record = R"({"slotId":0,"thumbnail":[)";
        std::uint32_t x = 1;
        // Fills the thumbnail with repeatable noise, relying on unsigned wrap-around. The first
        // step gives x = 1103527590, whose bits 16 to 23 are 198, so the list starts with 198.
        // Each entry takes at least two characters, which makes the record at least 10,000 long.
        // The 0 appended after the loop follows the last comma and keeps the JSON valid.
        for (int i = 0; i < 5000; ++i) {
            x = x * 1103515245u + 12345u;
            record += std::to_string((x >> 16) & 0xff) + ",";
        }
        record += "0]}";
        prefs->SetString("Character0", record);
        prefs->SetInt("LastEpisodeId", 103);
        // This text survives the repair of the store but isn't valid JSON, so it leads to the
        // second notice, separate from the lost character.
        prefs->SetString("Option", "{broken");
        ASSERT_TRUE(prefs->Save());
    }
    // The block above has closed the store by now, so the file is changed with no open preferences
    // behind it.
    ASSERT_TRUE(test::DamagePageOf(dir.Path() + "/prefs.db", "Character0"));
    auto prefs = Preferences::Open(dir.Path());
    ASSERT_TRUE(prefs);
    SaveData save(*prefs, dir.Path(), settings);
    save.Load();
    ASSERT_TRUE(save.LastRepair());

    SaveNotices::State state{.save = &save};
    // While a write is pending, the copy of the damaged value isn't on disk yet, so the notice
    // must not claim that it was kept. With pending false, the same save gives the other text.
    state.pending = true;
    const std::vector<std::string> en = SaveNotices().Take(state);
    ASSERT_EQ(en.size(), 2u);
    EXPECT_EQ(en[0],
              "Your save file was damaged. It has been kept aside and repaired.\n"
              "Recovered: settings, progress.\nLost: characters.");
    EXPECT_EQ(en[1], Tr("Common/SaveDamagedNotKept"));

    Localization::Instance().SetCurrentLanguage("ko");
    state.pending = false;
    const std::vector<std::string> ko = SaveNotices().Take(state);
    ASSERT_EQ(ko.size(), 2u);
    EXPECT_EQ(ko[0], "저장 파일이 손상되어 따로 보관하고 복구했어요.\n복구됨: 설정, 진행 상황\n잃어버림: 캐릭터");
    EXPECT_EQ(ko[1], Tr("Common/SaveDamaged"));
}

}  // namespace
}  // namespace pelloria
