/*
 * Feeds the game clock frames of chosen length and checks the fixed steps and frame times that
 * come out. A table covers how many fixed steps each frame yields, with the rest carried over; one
 * further test covers scaling and input below zero.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelloria {
namespace {

// The clock is global, so each test starts from a reset one and leaves none of its time scale
// behind.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

struct FixedStepCase {
    std::string name;
    std::vector<float> frames;
    float timeScale;
    std::vector<int> stepsPerFrame;
};

class FixedSteps : public TimeTest, public ::testing::WithParamInterface<FixedStepCase> {};

// With a step of 0.02 s, four frames of 0.015 s give 0, 1, 1, 1: the first holds too little, and
// 0.03 s then pays for one step and carries 0.01 s on.
TEST_P(FixedSteps, FollowTheGameTimeTheFramesHold) {
    const FixedStepCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (float dt : c.frames) {
        Time::BeginFrame(dt);
        // A true answer uses up one step, so the loop has to run until false. Steps left untaken
        // would be counted in the next frame.
        int n = 0;
        while (Time::NextFixedStep()) ++n;
        steps.push_back(n);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Time, FixedSteps,
    ::testing::Values(
        FixedStepCase{"FiveInATenthOfASecond", {0.1f, 0.1f}, 1.0f, {5, 5}},
        FixedStepCase{"ShortFramesCarryTheRest", {0.015f, 0.015f, 0.015f, 0.015f}, 1.0f, {0, 1, 1, 1}},
        FixedStepCase{"HalfSpeed", {0.04f, 0.04f, 0.04f}, 0.5f, {1, 1, 1}},
        FixedStepCase{"PausedNone", {0.1f, 0.1f}, 0.0f, {0, 0}},
        // A stall counts as the longest frame only, so the steps do not pile up.
        FixedStepCase{"StallIsCapped", {5.0f}, 1.0f, {16}}),
    [](const auto& p) { return p.param.name; });

TEST_F(TimeTest, FrameTimesFollowTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // A scale or frame length below zero is taken as 0, so time cannot run backwards. Such a frame
    // still counts, which makes the count 3 below.
    Time::SetTimeScale(-3.0f);
    Time::BeginFrame(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    Time::BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::UnscaledTime()), 5.1f);  // real time is not capped
    EXPECT_EQ(Time::FrameCount(), 3);
}

}  // namespace
}  // namespace pelloria
