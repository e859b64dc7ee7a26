/*
 * Covers the life of a single tween, from reading its start value through delay, loops and
 * callbacks to completion or kill. Values are changed through getter and setter functions, and
 * simulated frames move the clock before the manager updates the tweens. Most expectations come
 * from linear easing, so a value is the start plus the covered share of the distance. Several
 * tests play on after the end to show that a finished or killed tween does nothing more.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace pelloria {
namespace {

class TweenTest : public TweenFixture {
protected:
    float value = 0.0f;
    // Both functions capture this, so they act on the running test's own value; a test can change
    // value between frames to see when a tween reads it.
    std::function<float()> get = [this] { return value; };
    std::function<void(float)> set = [this](float v) { value = v; };
};

// Sample times must rise and be multiples of 0.125 s, because the test plays whole frames forward
// and never goes back.
struct LoopCase {
    std::string name;
    float duration;
    int loops;
    LoopType type;
    // (seconds played, value then); frames of 0.125 s, linear 0 -> 10
    std::vector<std::pair<float, float>> samples;
    bool activeAfter;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValueFollowsTheLoopKind) {
    const LoopCase& c = GetParam();
    auto t = Tween::FromTo<float>(set, 0.0f, 10.0f, c.duration);
    t->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    float played = 0.0f;
    for (const auto& [at, expected] : c.samples) {
        // The small margin keeps rounding from adding a frame once the sample time is reached. For
        // a sample at 0.25 s, two frames run and the loop stops.
        while (played < at - 1e-4f) {
            Frame(0.125f);
            played += 0.125f;
        }
        EXPECT_NEAR(value, expected, 1e-3f) << "at " << at;
    }
    EXPECT_EQ(t->IsActive(), c.activeAfter);
}

// At 1.25 s with 1 s loops, the second loop is a quarter done: Restart gives 2.5, Yoyo runs back
// to 7.5 and Incremental adds to the first loop's 10 for 12.5. At 10.25 s the endless yoyo is in
// its eleventh loop, which runs forward again. A zero duration ends at once even with endless
// loops, as there is no time for a loop to fill.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(
        LoopCase{"Once", 1.0f, 1, LoopType::Restart, {{0.25f, 2.5f}, {1.0f, 10.0f}, {2.0f, 10.0f}}, false},
        LoopCase{"Restart", 1.0f, 3, LoopType::Restart, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.5f, 5.0f}, {4.0f, 10.0f}},
                 false},
        LoopCase{"YoyoOddEndsAtEnd", 1.0f, 3, LoopType::Yoyo,
                 {{0.25f, 2.5f}, {1.25f, 7.5f}, {2.25f, 2.5f}, {4.0f, 10.0f}}, false},
        LoopCase{"YoyoEvenEndsAtStart", 1.0f, 2, LoopType::Yoyo, {{1.5f, 5.0f}, {1.75f, 2.5f}, {3.0f, 0.0f}}, false},
        LoopCase{"Incremental", 1.0f, 3, LoopType::Incremental, {{1.25f, 12.5f}, {2.5f, 25.0f}, {4.0f, 30.0f}},
                 false},
        LoopCase{"EndlessYoyo", 1.0f, -1, LoopType::Yoyo, {{10.25f, 2.5f}, {11.25f, 7.5f}}, true},
        // Loops do not line up with frames: the time past a loop's end goes on into the next loop,
        // so after 1.25 s of 0.3 s loops the tween is 0.05 s into its fifth loop.
        LoopCase{"NoDriftAcrossLoops", 0.3f, -1, LoopType::Restart, {{1.25f, 0.05f / 0.3f * 10.0f}}, true},
        LoopCase{"ZeroDurationEndsAtOnce", 0.0f, -1, LoopType::Restart, {{0.125f, 10.0f}}, false}),
    [](const auto& p) { return p.param.name; });

TEST_F(TweenTest, ToReadsTheStartValueWhenItStartsAfterItsDelay) {
    value = 1.0f;
    std::vector<std::string> log;
    auto t = Tween::To<float>(get, set, 3.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { log.push_back("start " + std::to_string(value)); });
    Frame(0.25f);
    EXPECT_TRUE(log.empty());
    value = 2.0f;  // changed during the delay: the tween starts from here
    // The delay is used up exactly here, so the tween starts with no time of its own played and
    // value stays at 2.
    Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start " + std::to_string(2.0f)}));
    EXPECT_EQ(value, 2.0f);
    Frame(0.25f);
    // A quarter of the way from 2 to 3. A start read at creation would have been 1, giving 1.5
    // here.
    EXPECT_NEAR(value, 2.25f, 1e-5f);
    RunFrames(4, 0.25f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTest, OnStartMaySetTheStartValue) {
    // As a music fade-in that puts the volume to 0 when it begins, so it rises from silence.
    value = 0.7f;
    auto t = Tween::To<float>(get, set, 1.0f, 1.0f);
    t->SetEase(Ease::Linear).OnStart([&] { value = 0.0f; });
    RunFrames(2, 0.25f);
    // Half way from the 0 set by OnStart; starting from 0.7 would have given 0.85.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 100.0f;
    // The end becomes 100 - 15 = 85, so half of the first loop gives 92.5 and the yoyo loop brings
    // the value back to 100. The options are set before the first frame, while the start has yet
    // to be read.
    Tween::To<float>(get, set, -15.0f, 0.5f)->SetRelative().SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(value, 92.5f, 1e-4f);
    Frame(0.25f);
    EXPECT_NEAR(value, 85.0f, 1e-4f);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(value, 100.0f, 1e-4f);
}

TEST_F(TweenTest, FromSetsTheStartAtOnceAndReturnsToTheCurrentValue) {
    value = 0.8f;  // an authored alpha
    auto t = Tween::From<float>(get, set, 0.0f, 0.4f);
    t->SetEase(Ease::Linear);
    // No frame has run yet: From writes the start value on creation, after taking the current 0.8
    // as the end, so the old value is not shown for a frame.
    EXPECT_EQ(value, 0.0f);
    Frame(0.2f);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    Frame(0.2f);
    EXPECT_NEAR(value, 0.8f, 1e-5f);
}

TEST_F(TweenTest, VectorValuesMoveEveryComponent) {
    glm::vec3 pos{1.0f, 2.0f, 3.0f};
    Tween::To<glm::vec3>([&] { return pos; }, [&](glm::vec3 v) { pos = v; }, glm::vec3{3.0f, 2.0f, -1.0f}, 1.0f)
        ->SetEase(Ease::Linear);
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    Tween::FromTo<glm::vec4>([&](glm::vec4 c) { colour = c; }, colour, glm::vec4{1.0f, 1.0f, 1.0f, 0.0f}, 0.5f)
        ->SetEase(Ease::InQuad);
    // A quarter of the 1 s move takes x from 1 to 1.5 and z from 3 to 2. The colour is half way
    // through its 0.5 s, where InQuad gives 0.25, so alpha falls to 0.75.
    Frame(0.25f);
    EXPECT_NEAR(pos.x, 1.5f, 1e-5f);
    EXPECT_NEAR(pos.y, 2.0f, 1e-5f);
    EXPECT_NEAR(pos.z, 2.0f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
    EXPECT_EQ(colour.r, 1.0f);
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnCompleteOnce) {
    std::vector<std::string> log;
    auto t = Tween::FromTo<float>(set, 0.0f, 1.0f, 0.5f);
    t->OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete"); });
    RunFrames(4, 0.25f);
    // The tween ends in the second frame, where the last update comes before complete; the
    // remaining two frames add no entries.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete"}));
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float ui = 0.0f;
    // SetUpdate(true) makes this tween use the unscaled frame time, while the one below it uses
    // the scaled time.
    Tween::FromTo<float>([&](float v) { ui = v; }, 0.0f, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Tween::FromTo<float>(set, 0.0f, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Time::SetTimeScale(0.0f);
    Frame(0.25f);
    EXPECT_NEAR(ui, 0.25f, 1e-5f);
    EXPECT_EQ(value, 0.0f);
    Time::SetTimeScale(0.5f);
    Frame(0.25f);
    EXPECT_NEAR(ui, 0.5f, 1e-5f);
    // The frame at scale 0 added nothing and the one at 0.5 added 0.125 s, while the unscaled
    // tween received both full frames.
    EXPECT_NEAR(value, 0.125f, 1e-5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
    struct Case {
        std::string name;
        int loops;
        LoopType type;
        float played;
        float expected;
    };
    // Complete goes to where the last loop would end, so two yoyo loops finish at 0. The endless
    // incremental tween is in its second loop at 1.25 s and ends that loop at 20.
    const Case cases[] = {
        {"MidTween", 1, LoopType::Restart, 0.25f, 10.0f},
        {"InDelay", 1, LoopType::Restart, 0.0f, 10.0f},
        {"YoyoEvenCountEndsAtStart", 2, LoopType::Yoyo, 0.25f, 0.0f},
        // Without end: as at the end of a loop played forward, even when playing back.
        {"EndlessYoyoPlayingBack", -1, LoopType::Yoyo, 1.25f, 10.0f},
        {"EndlessIncremental", -1, LoopType::Incremental, 1.25f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = -1.0f;
        int started = 0, completed = 0;
        auto t = Tween::FromTo<float>(set, 0.0f, 10.0f, 1.0f);
        t->SetLoops(c.loops, c.type)
            .SetDelay(c.played == 0.0f ? 1.0f : 0.0f)
            .OnStart([&] { ++started; })
            .OnComplete([&] { ++completed; });
        for (float t0 = 0.0f; t0 < c.played; t0 += 0.25f) Frame(0.25f);
        t->Complete();
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t->IsActive());
        // A second Complete and a further frame must not run the callback again.
        t->Complete();
        Frame(0.25f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, KilledTweenIsInert) {
    int updates = 0, completes = 0;
    auto t = Tween::FromTo<float>(set, 0.0f, 1.0f, 1.0f);
    t->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frame(0.25f);
    // No ease is set here, so the value reached is recorded instead of being assumed.
    const float at = value;
    t->Kill();
    // Neither call may complete a tween that is already dead, even when completion is asked for.
    // The eight frames that follow run well past its 1 s duration.
    t->Complete();
    t->Kill(true);
    RunFrames(8, 0.25f);
    EXPECT_EQ(value, at);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CreatedDuringAFrameBeforeTheUpdateStartsNextFrame) {
    Frame(0.25f);
    // Does the two halves of Frame by hand, so the tween can be created between the clock step and
    // the update. This frame's 0.25 s passed before the tween existed; counting it would put value
    // at 0.25 too early.
    Time::BeginFrame(0.25f);  // a tap in this frame starts the tween
    Tween::FromTo<float>(set, 0.0f, 1.0f, 1.0f)->SetEase(Ease::Linear);
    TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    EXPECT_EQ(value, 0.0f);
    Frame(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tween::DelayedCall(0.3f, [&] { ++calls; });
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(calls, 0);
    // Two frames reach 0.25 s, short of 0.3 s, and the third reaches 0.375 s and fires the call.
    // The frames after it show that it does not repeat.
    Frame(0.125f);
    RunFrames(4, 0.125f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pelloria
