/*
 * Checks the episode map through its singleton. Clearing an episode in the save unlocks the next
 * one, opening the map puts the pawn on the selected episode, and a tap on a button either does
 * nothing or leads on to the stage start. Frames are run by hand between steps, because the pawn's
 * placing and the delayed opening are only looked at after them.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "StoryFixture.h"
#include "story/CloverWorld.h"
#include "story/StageStart.h"

namespace pelloria::test {
namespace {

class CloverWorldTest : public StoryFixture {};

TEST_F(CloverWorldTest, OpensWithThePawnOnTheChosenEpisodeInTheMiddle) {
    save->UpdateEpisodeClearGrade(104, EpisodeClearGrade::Silver);  // 105 is now the newest
    save->SelectEpisode(105);
    CloverWorld* world = CloverWorld::Instance();
    world->Open();
    Frame();
    EpisodeButton* button = world->ButtonOf(105);
    ASSERT_NE(button, nullptr);
    const glm::vec2 pawn = world->characterPawn->WorldPosition();
    const glm::vec2 spot = button->GetElement().WorldPosition();
    EXPECT_NEAR(pawn.x, spot.x, 0.5f);
    EXPECT_NEAR(pawn.y, spot.y, 0.5f);
    // 960 is half the 1920 wide canvas: a pawn at x 1500 inside the content needs the content at
    // -540 to stand in the middle.
    EXPECT_NEAR(world->content->anchoredPosition.x, 960.0f - world->characterPawn->PositionInParent().x, 0.5f);
    EXPECT_EQ(world->episodeButtons.size(), 29u);
}

TEST_F(CloverWorldTest, ALockedEpisodeIgnoresTapsAndAnotherIsChosenBeforeItsStageStartOpens) {
    save->UpdateEpisodeClearGrade(101, EpisodeClearGrade::Bronze);
    CloverWorld* world = CloverWorld::Instance();
    world->Open();
    StageStart* start = StageStart::Instance();
    world->ButtonOf(103)->OnClicked();
    // Twice the 15 frames that are enough for an unlocked episode below, so a late opening would
    // be caught as well.
    Frames(30);
    EXPECT_FALSE(start->IsOpened());
    EXPECT_EQ(save->LastSelectedEpisodeId(), 101);
    // 102 is the newest: chosen, the pawn moves, and the stage start follows 0.2 s later.
    world->ButtonOf(102)->OnClicked();
    EXPECT_EQ(save->LastSelectedEpisodeId(), 102);
    EXPECT_FALSE(start->IsOpened());
    Frames(15);
    EXPECT_TRUE(start->IsOpened());
    EXPECT_EQ(start->episodeId, 102);
    // Closed first, so that the last check can only pass through the second tap on 102.
    start->Close();
    // Chosen already: at once.
    world->ButtonOf(102)->OnClicked();
    EXPECT_TRUE(start->IsOpened());
}

}  // namespace
}  // namespace pelloria::test
