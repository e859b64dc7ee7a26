/*
 * Exercises the quest popups through their shared instances and checks what reaches the save, the
 * screen and the request subjects. Results are handed straight to the result popup with a chosen
 * score and reason, so no quest is played to get a grade. Starts and automatic draws go through
 * the stage start's click handlers after the clover balance has been set to a known amount. The
 * cases share the fixture's save, and within a test the order matters, since an earlier clear
 * decides what a later one may change.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/MissionReports.h"
#include "data/StoryQuestData.h"
#include "platform/reactive/Subscription.h"
#include "platform/ui/Text.h"
#include "story/CloverWorld.h"
#include "story/CodiQuest.h"
#include "story/StageAutoRewardList.h"
#include "story/StageStart.h"
#include "story/StoryRequests.h"

namespace pelloria::test {
namespace {

class StyleQuestTest : public StoryFixture {
protected:
    int goldReports = 0;
    // Declared after goldReports, so the counter exists before the handler is connected and the
    // subscription is destroyed before the counter. The handler adds the reported count instead of
    // one per call, and runs onClosed for reports of other kinds too, so whatever waits for the
    // report to close can go on.
    Subscription missions = MissionReports::Reported().Connect([this](MissionKind kind, int count, std::function<void()> onClosed) {
        if (kind == MissionKind::EpisodeGoldClear) goldReports += count;
        if (onClosed) onClosed();
    });
    // A failed ASSERT_NE leaves just this helper; the calling test runs on to its own checks. The
    // character passed is a default one, since score and result are given directly.
    void Result(int episodeId, int score, QuestResultAndReason result = QuestResultAndReason::Success) {
        CodiQuestResult* popup = CodiQuestResult::Instance();
        ASSERT_NE(popup, nullptr);
        popup->Open(episodeId, score, result, SaveData::Character{});
    }
    // Empties the whole balance before crediting, so the result is exactly n whatever was there:
    // with 30 held and n = 3, 30 go out and 3 come in.
    void SetClovers(int n) {
        save->Debit(MoneyType::Clover, save->variables.Clover.Value());
        save->Credit(MoneyType::Clover, n);
    }
};

TEST_F(StyleQuestTest, GradesAgainstTheTwoLevels) {
    const StoryQuestData* quest = StoryQuestData::Find(101);
    ASSERT_NE(quest, nullptr);
    // Both levels belong to the better grade: a score equal to gold is Gold and one point less is
    // Silver. The cases are built from the quest's own levels, so changed quest data does not
    // break them as long as the levels stay at least one point apart.
    const int silver = quest->ScoreLevel1(), gold = quest->ScoreLevel2();
    const struct {
        int score;
        EpisodeClearGrade grade;
    } cases[] = {{gold, EpisodeClearGrade::Gold},   {gold - 1, EpisodeClearGrade::Silver}, {silver, EpisodeClearGrade::Silver},
                 {silver - 1, EpisodeClearGrade::Bronze}, {1, EpisodeClearGrade::Bronze}};
    for (const auto& c : cases) EXPECT_EQ(GradeFor(c.score, *quest), c.grade) << c.score;
}

TEST_F(StyleQuestTest, AFirstClearStoresTheGradeUnlocksTheNextAndOnlyARiseToGoldCountsForTheMission) {
    const int gold = StoryQuestData::Find(101)->ScoreLevel2();
    // A score exactly on the gold level raises the stored grade from nothing to Gold, which gives
    // the single mission report and moves the newest episode from 101 to 102.
    Result(101, gold);
    EXPECT_EQ(save->GetEpisodeClearGrade(101), EpisodeClearGrade::Gold);
    EXPECT_EQ(save->LastEpisodeId(), 102);
    EXPECT_EQ(goldReports, 1);
    EXPECT_TRUE(CodiQuestResult::Instance()->clearResult->ActiveSelf());
    EXPECT_EQ(CodiQuestResult::Instance()->scoreText->GetText(), std::to_string(gold));
    // Gold again: no new mission progress. Silver after Gold: Gold stays.
    Result(101, gold);
    Result(101, StoryQuestData::Find(101)->ScoreLevel1());
    EXPECT_EQ(goldReports, 1);
    EXPECT_EQ(save->GetEpisodeClearGrade(101), EpisodeClearGrade::Gold);
    // LastGrade belongs to the clear just shown, while the save keeps the best one, so the two
    // differ here: Silver in the popup, Gold in the save.
    EXPECT_EQ(CodiQuestResult::Instance()->LastGrade(), EpisodeClearGrade::Silver);
    // The new episode is the newest on the map.
    ASSERT_NE(CloverWorld::Instance()->ButtonOf(102), nullptr);
    EXPECT_FALSE(CloverWorld::Instance()->ButtonOf(102)->IsLocked());
    EXPECT_TRUE(CloverWorld::Instance()->ButtonOf(103)->IsLocked());
}

TEST_F(StyleQuestTest, AFailureGivesNothingAndSaysWhy) {
    int draws = 0;
    // Connected before the failures are opened, so a draw requested by either of them would be
    // counted.
    Subscription sub = StoryRequests::DrawQuestReward().Connect([&](int, EpisodeClearGrade, QuestRewardView) { ++draws; });
    const struct {
        QuestResultAndReason reason;
        const char* key;
    } cases[] = {{QuestResultAndReason::FailNoScore, "CodiQuestResult/Fail"}, {QuestResultAndReason::FailNotRequireColor, "CodiQuestResult/FailRequire"}};
    for (const auto& c : cases) {
        // Both failures carry the same score, so the reason alone has to hold back the grade, the
        // reward and the next episode.
        Result(104, 90000, c.reason);
        CodiQuestResult* popup = CodiQuestResult::Instance();
        EXPECT_TRUE(popup->failResult->ActiveSelf());
        EXPECT_FALSE(popup->rewards->ActiveSelf());
        EXPECT_EQ(popup->failResultMessage->GetText(), Tr(c.key));
    }
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(save->GetEpisodeClearGrade(104), EpisodeClearGrade::None);
    // 101 is where a save without clears stands; a failure at 104 must not move it.
    EXPECT_EQ(save->LastEpisodeId(), 101);
}

TEST_F(StyleQuestTest, TheRewardIsDrawnOnEveryClearForItsGrade) {
    std::vector<EpisodeClearGrade> draws;
    Subscription sub = StoryRequests::DrawQuestReward().Connect([&](int id, EpisodeClearGrade grade, QuestRewardView view) {
        EXPECT_EQ(id, 101);
        EXPECT_NE(view.rewardItem1, nullptr);
        draws.push_back(grade);
    });
    // A score of 1 earns Bronze. The second clear raises no grade, yet it must request a draw
    // again, so the list ends with two Bronze entries.
    Result(101, 1);
    Result(101, 1);
    EXPECT_EQ(draws, (std::vector<EpisodeClearGrade>{EpisodeClearGrade::Bronze, EpisodeClearGrade::Bronze}));
}

TEST_F(StyleQuestTest, TheLastEpisodeStaysTheNewestAfterItsClear) {
    // Clearing 309 is just the way to reach 310. The last episode has no successor, so its own
    // clear must leave the newest id at 310 and not go on to 311.
    Result(309, 1);
    ASSERT_EQ(save->LastEpisodeId(), 310);
    Result(310, StoryQuestData::Find(310)->ScoreLevel2());
    EXPECT_EQ(save->GetEpisodeClearGrade(310), EpisodeClearGrade::Gold);
    EXPECT_EQ(save->LastEpisodeId(), 310);
    EpisodeButton* last = CloverWorld::Instance()->ButtonOf(310);
    ASSERT_NE(last, nullptr);
    // Refreshed by hand so that the button takes its look from the save as it stands after the
    // clear.
    last->Refresh();
    EXPECT_TRUE(last->glow->GetElement().ActiveSelf()) << "still the newest, not the Gold look";
}

TEST_F(StyleQuestTest, StartingCostsThreeCloversAndAShortageSpendsNothing) {
    save->ToggleStorySkip();  // straight to the quest: nothing to play in this scene
    int quests = 0;
    Subscription sub = StoryRequests::OpenQuestEditor().Connect([&](int id) {
        EXPECT_EQ(id, 101);
        ++quests;
    });
    StageStart* start = StageStart::Instance();
    // Exactly the price of one start: 3 - 3 leaves 0, so the second attempt below meets the
    // shortage without further setup.
    SetClovers(3);
    start->Open(101);
    start->OnClickedStartButton();
    EXPECT_EQ(save->variables.Clover.Value(), 0);
    EXPECT_EQ(quests, 1);
    EXPECT_FALSE(start->IsOpened());
    start->Open(101);
    start->OnClickedStartButton();
    // The refused start must neither take the balance below zero nor ask for the quest editor; the
    // count stays at the one from the first start.
    EXPECT_EQ(save->variables.Clover.Value(), 0);
    EXPECT_EQ(quests, 1);
    EXPECT_TRUE(start->IsOpened()) << "the stage start stays under the shortage box";
    EXPECT_TRUE(MessageBox::Instance()->IsOpened());
}

TEST_F(StyleQuestTest, AutomaticRewardsNeedGoldAndTheirClovers) {
    StageStart* start = StageStart::Instance();
    StageAutoRewardList* list = StageAutoRewardList::Instance();
    // Ten draws at three clovers each cost 30, so the balance suffices and the missing Gold is
    // what refuses the first attempt.
    SetClovers(30);
    start->Open(101);
    EXPECT_TRUE(start->autoOnceDisable->ActiveSelf());
    start->OnClickedAutoTenTimesButton();
    EXPECT_EQ(save->variables.Clover.Value(), 30) << "no Gold yet";
    save->UpdateEpisodeClearGrade(101, EpisodeClearGrade::Gold);
    // Opened again after the grade is written, so that the panel's disabled marks are taken from
    // the new grade.
    start->Open(101);
    EXPECT_FALSE(start->autoOnceDisable->ActiveSelf());
    // One clover short of the ten draws. The price is checked as a whole: 29 would pay for nine
    // draws, but none is made.
    SetClovers(29);
    start->OnClickedAutoTenTimesButton();
    EXPECT_EQ(save->variables.Clover.Value(), 29);
    EXPECT_FALSE(list->IsOpened());
    // Puts the shortage box away before the attempt that is meant to succeed.
    MessageBox::Instance()->Close();
    SetClovers(30);
    start->OnClickedAutoTenTimesButton();
    EXPECT_EQ(save->variables.Clover.Value(), 0);
    ASSERT_TRUE(list->IsOpened());
    EXPECT_EQ(list->ShownRows(), 10);
    // A single draw after ten shows one row.
    SetClovers(3);
    start->Open(101);
    start->OnClickedAutoOnceButton();
    EXPECT_EQ(save->variables.Clover.Value(), 0);
    // The list replaces its rows on each showing: 1 after the ten, not 11.
    EXPECT_EQ(list->ShownRows(), 1);
}

TEST_F(StyleQuestTest, TheRequirementCardShowsOnlyWhatTheQuestAsks) {
    CodiQuestStart* card = CodiQuestStart::Instance();
    card->Open(101);  // two styles, no colour
    EXPECT_TRUE(card->styleKeyward2->ActiveSelf());
    EXPECT_FALSE(card->styleKeyward3->ActiveSelf());
    EXPECT_FALSE(card->line->ActiveSelf());
    EXPECT_FALSE(card->colorKeyward->ActiveSelf());
    // The same card is opened again without closing it, so Open has to switch on parts that the
    // previous quest left hidden.
    card->Open(104);  // and red
    EXPECT_TRUE(card->colorKeyward->ActiveSelf());
    // The expected text is put together from translated parts, so the check does not depend on the
    // language in use.
    EXPECT_EQ(card->colorKeyward->FindInChildren<Text>(true)->GetText(), Tr("CodiQuestStart/Require") + " : " + Tr("ColorType/Red"));
}

}  // namespace
}  // namespace pelloria::test
