// Missions: counting reports up to the required count, paying once with the reward popup, the
// daily turnover, tasks done outside the game, and the queue of reward popups.
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "data/MissionData.h"
#include "progression/Mission.h"
#include "progression/MissionList.h"

namespace pelloria::test {
namespace {

// Type ids from the mission table, under which the save keeps counts and completion. Tests report
// by MissionKind but read back by id, so each id must belong to the same mission as the kind
// reported.
constexpr int kSaveCharacter = 1;   // daily, 1 needed, 20 cookies
constexpr int kDyeing = 5;          // daily, 3 needed, 40 cookies
constexpr int kWriteReview = 10;    // outside the game, 1 needed, 100 cookies

// Feeds reports to the mission list and follows them into the save, the card texts and the reward
// popup. A finished mission leaves the reward popup open, so tests close it with CloseReward
// before checking what the next report opens.
class MissionsTest : public ProgressionFixture {
protected:
    MissionList& List() {
        // EXPECT is used because the fatal ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        MissionList* list = MissionList::Instance();
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Finds the first card whose mission has this type id, passing over cards without data; null
    // when there is none.
    MissionSlot* SlotOf(int typeId) {
        for (MissionSlot* s : List().missionSlots)
            if (s->missionData && s->missionData->TypeId() == typeId) return s;
        return nullptr;
    }
    // Leaves the list open afterwards. A missing card or text gives an empty string, which then
    // fails the comparison in the test instead of crashing it.
    std::string Description(int typeId) {
        List().Open();
        MissionSlot* slot = SlotOf(typeId);
        return slot && slot->descriptionText ? slot->descriptionText->GetText() : "";
    }
    // Fails when no reward is showing, so calling it also checks that a mission has just paid. The
    // assertion ends this helper only; the calling test runs on.
    void CloseReward() {
        MissionReward* reward = MissionReward::Instance();
        ASSERT_TRUE(reward && reward->IsOpened());
        Click(reward->closeButton);
    }
    bool RewardOpen() { return MissionReward::Instance()->IsOpened(); }
};

TEST_F(MissionsTest, EveryTableRowGetsACardOfItsKindInTableOrder) {
    // Fatal on purpose: the loop indexes the cards by table row and needs one card for each row.
    ASSERT_EQ(static_cast<int>(List().missionSlots.size()), MissionData::Size());
    for (int i = 0; i < MissionData::Size(); ++i) {
        const MissionSlot* slot = List().missionSlots[static_cast<std::size_t>(i)];
        // Compares addresses: a card must point at the table's own row, not at a copy of it.
        EXPECT_EQ(slot->missionData, &MissionData::At(i));
        ASSERT_NE(slot->MissionModel(), nullptr);
        EXPECT_EQ(ScriptNameOf(slot->MissionModel()->Kind()), MissionData::At(i).ScriptName());
    }
}

// Goes round from name to mission to kind and back to the name, so a name wired to the wrong kind
// is caught as well as a missing one. An unknown name gives null.
TEST_F(MissionsTest, TheRegistryMakesEachKindByItsClassNameAndNoOther) {
    for (std::string_view name : MissionScriptNames()) {
        auto mission = CreateMission(name);
        ASSERT_NE(mission, nullptr) << name;
        EXPECT_EQ(ScriptNameOf(mission->Kind()), name);
    }
    Log::StartCapture();
    EXPECT_EQ(CreateMission("MissionFlyToTheMoon"), nullptr);
    Log::StopCapture();
}

// The reward comes with the report that reaches the required count: 1/3 and 2/3 pay nothing, the
// third report pays 30 and opens the popup. From then on the count stays at 3 and the balance does
// not move.
TEST_F(MissionsTest, ReportsCountUpToTheRequiredCountAndPayOnce) {
    const int start = Cookies();
    EXPECT_EQ(Description(kDyeing), "[Daily] Dye parts in new colours (0/3)");
    List().Close();
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Description(kDyeing), "[Daily] Dye parts in new colours (1/3)");
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Description(kDyeing), "[Daily] Dye parts in new colours (2/3)");
    EXPECT_FALSE(RewardOpen());
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 30);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(MissionReward::Instance()->rewardText->GetText(), "30");
    CloseReward();
    // Completed: the card shows its mark instead of the shortcut, and a fourth report pays nothing.
    List().Open();
    EXPECT_TRUE(SlotOf(kDyeing)->completed->ActiveSelf());
    EXPECT_FALSE(SlotOf(kDyeing)->shortcutButton->GetElement().ActiveSelf());
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 30);
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(save->GetMissionCount(kDyeing), 3);
}

// One report of 7 against a required 3 is stored as 3, so the surplus is dropped and the mission
// still counts as completed.
TEST_F(MissionsTest, AReportBeyondTheRequiredCountIsCappedAndCompletes) {
    List().ReportProgress(MissionKind::Dyeing, 7, nullptr);
    EXPECT_EQ(save->GetMissionCount(kDyeing), 3);
    EXPECT_TRUE(save->IsMissionCompleted(kDyeing));
}

TEST_F(MissionsTest, ADailyMissionOpensAgainTheNextDayAndPaysAgain) {
    const int start = Cookies();
    List().ReportProgress(MissionKind::SaveCharacter, 1, nullptr);
    CloseReward();
    // Already completed on this date, so the balance stays at 10 over the start and does not reach
    // 20.
    List().ReportProgress(MissionKind::SaveCharacter, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 10);
    SetNow("2026-05-02 00:00:01");
    // Completion is judged against the current date: one second past midnight it is already false,
    // before any new report has come in.
    EXPECT_FALSE(save->IsMissionCompleted(kSaveCharacter));
    List().ReportProgress(MissionKind::SaveCharacter, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 20);
}

// Only completion ends with the day. An unfinished 1/3 is still 1/3 on the next date, and the next
// report makes it 2.
TEST_F(MissionsTest, ADailyCountIsCarriedIntoTheNextDay) {
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    SetNow("2026-05-02 10:00:00");
    EXPECT_EQ(Description(kDyeing), "[Daily] Dye parts in new colours (1/3)");
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(save->GetMissionCount(kDyeing), 2);
}

// Progress made with the clock put back a day must not date the mission back: finished on that
// earlier day, it would count as open again on the real day and pay a second time.
TEST_F(MissionsTest, PuttingTheClockBackNeverPaysADayTwice) {
    const int start = Cookies();
    // The count reaches 1 on 6 May, 2 on 4 May and 3 on 5 May, where it pays 30. The mission must
    // keep 6 May as its date, so that it still reads as completed when the clock returns there.
    SetNow("2026-05-06 10:00:00");
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    SetNow("2026-05-04 10:00:00");
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    SetNow("2026-05-05 10:00:00");
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 30);
    CloseReward();
    SetNow("2026-05-06 18:00:00");
    EXPECT_TRUE(save->IsMissionCompleted(kDyeing));
    List().ReportProgress(MissionKind::Dyeing, 1, nullptr);
    EXPECT_EQ(Cookies(), start + 30);
}

// The report only stores the mission's id as pending, with no payment and no popup.
// UpdateAchievedMission, standing for the player's return, pays the 100 and sets the id back to 0,
// which means nothing is pending, so a second return finds nothing to settle.
TEST_F(MissionsTest, ATaskOutsideTheGameIsPendingUntilThePlayerComesBack) {
    const int start = Cookies();
    List().ReportProgress(MissionKind::WriteReview, 1, nullptr);
    EXPECT_EQ(save->AchievedMission(), kWriteReview);
    EXPECT_EQ(Cookies(), start);
    EXPECT_FALSE(RewardOpen());
    List().UpdateAchievedMission();
    EXPECT_EQ(save->AchievedMission(), 0);
    EXPECT_EQ(Cookies(), start + 100);
    EXPECT_TRUE(RewardOpen());
    // Settled once: coming back again pays nothing more.
    CloseReward();
    List().UpdateAchievedMission();
    EXPECT_EQ(Cookies(), start + 100);
}

// The action waits only when the report opens a reward. A mission already completed today, or one
// still at 1/3, opens none, so the action has run by the time ReportProgress returns.
TEST_F(MissionsTest, TheClosingActionRunsAfterTheRewardOrAtOnce) {
    std::vector<std::string> order;
    List().ReportProgress(MissionKind::SaveCharacter, 1, [&] { order.push_back("after reward"); });
    EXPECT_TRUE(order.empty());
    CloseReward();
    EXPECT_EQ(order, (std::vector<std::string>{"after reward"}));
    List().ReportProgress(MissionKind::SaveCharacter, 1, [&] { order.push_back("at once"); });
    EXPECT_EQ(order.back(), "at once");
    List().ReportProgress(MissionKind::Dyeing, 1, [&] { order.push_back("not finished"); });
    EXPECT_EQ(order.back(), "not finished");
}

// There is one waiting place behind the open reward. The first report shows 10, the second takes
// the place, and the third replaces it, so closing the first reward shows 20 and closing that one
// leaves nothing.
TEST_F(MissionsTest, OnlyTheLatestOfTwoRewardsWaitsBehindTheOpenOne) {
    int closed = 0;
    List().ReportProgress(MissionKind::SaveCharacter, 1, nullptr);
    List().ReportProgress(MissionKind::GetFreeCookies, 1, nullptr);
    List().ReportProgress(MissionKind::ShareCharacter, 1, [&] { ++closed; });
    MissionReward& reward = *MissionReward::Instance();
    EXPECT_EQ(reward.rewardText->GetText(), "10");
    CloseReward();
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward.rewardText->GetText(), "20");  // the share mission, not the free cookies
    // The share mission's reward is now on screen but not yet closed, so its closing action must
    // still be waiting.
    EXPECT_EQ(closed, 0);
    CloseReward();
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(closed, 1);
}

// Type id 7 is the mission reported here. It needs more than 2, so this checks that a partial
// count is kept and not just a completion.
TEST_F(MissionsTest, ProgressSurvivesARestart) {
    List().ReportProgress(MissionKind::GetPartsWithCookies, 2, nullptr);
    Restart();
    EXPECT_EQ(save->GetMissionCount(7), 2);
    EXPECT_FALSE(save->IsMissionCompleted(7));
}

}  // namespace
}  // namespace pelloria::test
