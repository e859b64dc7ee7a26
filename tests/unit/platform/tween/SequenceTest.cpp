/*
 * Plays sequences through the real TweenManager with fixed frame lengths and compares values and
 * callback order with a timeline worked out by hand. Tweens are created, handed to a Sequence, and
 * from then on driven by it, so a whole timeline counts as one active tween in the manager.
 * Building comes first and playing second, since a sequence that has started takes no more steps.
 * The cases go from placement and callback order to loops, nesting and refused input.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace pelloria {
namespace {

class SequenceTest : public TweenFixture {};

// Linear easing makes expected values plain proportions of the time played. The setter keeps a
// reference to v, so v has to stay alive for as long as the tween can still be updated.
std::shared_ptr<Tween> Linear(float& v, float from, float to, float seconds) {
    auto t = Tween::FromTo<float>([&v](float x) { v = x; }, from, to, seconds);
    t->SetEase(Ease::Linear);
    return t;
}

// A touch burst: one sprite shrinks and fades from time 0, the other grows from 0 and fades from 0.2 s.
TEST_F(SequenceTest, InsertedTweensPlayFromTheirTimes) {
    float scale1 = 2.0f, alpha1 = 1.0f, scale2 = 0.5f, alpha2 = 1.0f;
    auto s = Sequence::Create();
    s->Append(Linear(scale1, 2.0f, 0.0f, 0.4f))
        .Insert(0.0f, Linear(alpha1, 1.0f, 0.0f, 0.4f))
        .Insert(0.0f, Linear(scale2, 0.5f, 1.0f, 0.6f))
        .Insert(0.2f, Linear(alpha2, 1.0f, 0.0f, 0.4f));
    // The duration is the latest end, not the sum: the ends are 0.4, 0.4, 0.6 and 0.2 + 0.4 = 0.6.
    EXPECT_FLOAT_EQ(s->Duration(), 0.6f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);  // the nested tweens left the manager

    struct Sample {
        float at, scale1, alpha1, scale2, alpha2;
    };
    // At 0.3 s, scale1 is three quarters done, 2 - 2 * 0.75 = 0.5, while alpha2 is 0.1 s into its
    // 0.4 s and so at 0.75.
    const Sample samples[] = {
        {0.1f, 1.5f, 0.75f, 0.5f + 0.5f / 6.0f, 1.0f},
        {0.3f, 0.5f, 0.25f, 0.75f, 0.75f},
        {0.5f, 0.0f, 0.0f, 0.5f + 0.5f * 5.0f / 6.0f, 0.25f},
        {0.6f, 0.0f, 0.0f, 1.0f, 0.0f},
    };
    float played = 0.0f;
    for (const Sample& x : samples) {
        // Sample times count from the start, so the frame length is the gap since the previous
        // sample.
        Frame(x.at - played);
        played = x.at;
        SCOPED_TRACE(x.at);
        EXPECT_NEAR(scale1, x.scale1, 1e-4f);
        EXPECT_NEAR(alpha1, x.alpha1, 1e-4f);
        EXPECT_NEAR(scale2, x.scale2, 1e-4f);
        EXPECT_NEAR(alpha2, x.alpha2, 1e-4f);
    }
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksBuildTheTimeline) {
    std::vector<std::string> log;
    // Each callback owns a copy of its label, because the string built at the call is gone by the
    // time the callback runs. The frame number is read when it fires; the fixture resets the
    // clock, so the first frame is 1.
    auto note = [&](const std::string& what) {
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    };
    float a = 0, b = 0, c = 0;
    auto s = Sequence::Create();
    // A runs 0 to 0.5 and B joins it at 0, ending at 0.25. The interval moves the end to 0.75,
    // where cb1 fires and C starts, ending at 1.25.
    s->Append(Linear(a, 0, 1, 0.5f)->OnStart(note("A start")).OnComplete(note("A done")))
        .Join(Linear(b, 0, 1, 0.25f)->OnStart(note("B start")).OnComplete(note("B done")))
        .AppendInterval(0.25f)
        .AppendCallback(note("cb1"))
        .Append(Linear(c, 0, 1, 0.5f)->OnStart(note("C start")).OnComplete(note("C done")))
        .InsertCallback(0.1f, note("cb0"));
    s->OnComplete(note("seq done"));
    EXPECT_FLOAT_EQ(s->Duration(), 1.25f);
    RunFrames(12, 0.125f);
    // With 0.125 s frames, 0.25 s is frame 2, 0.75 s is frame 6 and 1.25 s is frame 10. Steps due
    // in the same frame keep their timeline order, and the two frames after the end add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"A start@1", "B start@1", "cb0@1", "B done@2", "A done@4", "cb1@6",
                                             "C start@6", "C done@10", "seq done@10"}));
}

// Music cross-fade: the new track's fade begins only when the old one has faded out, and its
// OnStart (which starts the track at volume 0) runs before its start value is read.
TEST_F(SequenceTest, NextStepStartsWhenThePreviousEnds) {
    float oldVolume = 1.0f, newVolume = 0.5f;
    bool oldStopped = false;
    auto fadeOut = Tween::To<float>([&] { return oldVolume; }, [&](float v) { oldVolume = v; }, 0.0f, 0.25f);
    fadeOut->SetEase(Ease::Linear).OnComplete([&] { oldStopped = true; });
    auto fadeIn = Tween::To<float>([&] { return newVolume; }, [&](float v) { newVolume = v; }, 1.0f, 0.25f);
    fadeIn->SetEase(Ease::Linear).OnStart([&] { newVolume = 0.0f; });
    auto s = Sequence::Create();
    s->Append(fadeOut).Append(fadeIn);
    Frame(0.125f);
    EXPECT_NEAR(oldVolume, 0.5f, 1e-5f);
    EXPECT_EQ(newVolume, 0.5f);
    // This frame reaches 0.25 s, so it both finishes the fade-out and starts the fade-in, whose
    // OnStart brings the volume to 0.
    Frame(0.125f);
    EXPECT_TRUE(oldStopped);
    EXPECT_EQ(newVolume, 0.0f);
    Frame(0.125f);
    // Half way from 0 to 1. Had the start value been read before OnStart, the fade would run from
    // 0.5 and stand at 0.75 here.
    EXPECT_NEAR(newVolume, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        std::string name;
        LoopType type;
        float midSecondLoop;  // x 0.125 s into the second loop
        float end;
        int callbacks;
    };
    const Case cases[] = {
        {"Restart", LoopType::Restart, 0.25f, 1.0f, 2},
        {"Yoyo", LoopType::Yoyo, 0.75f, 0.0f, 1},  // callbacks fire going forward only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = -1.0f;
        int calls = 0;
        auto s = Sequence::Create();
        s->Append(Linear(x, 0.0f, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
        s->SetLoops(2, c.type);
        // Five frames are 0.625 s, which is 0.125 s into the second 0.5 s loop: a quarter of the
        // way, so 0.25 going forward or 0.75 going back.
        RunFrames(5, 0.125f);
        EXPECT_NEAR(x, c.midSecondLoop, 1e-5f);
        // The total is now 1.125 s, just past the end of both loops at 1 s.
        RunFrames(4, 0.125f);
        EXPECT_NEAR(x, c.end, 1e-5f);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_FALSE(s->IsActive());
    }
}

TEST_F(SequenceTest, LongFrameDoesNotSkipALoopsCallbacks) {
    int calls = 0;
    float x = 0.0f;
    auto s = Sequence::Create();
    s->Append(Linear(x, 0.0f, 1.0f, 0.25f)).AppendCallback([&] { ++calls; });
    s->SetLoops(-1, LoopType::Restart);
    Frame(0.125f);
    Frame(0.25f);  // from loop 1 into loop 2: loop 1's end callback still runs
    EXPECT_EQ(calls, 1);
    // 0.375 s played is 0.125 s into the second 0.25 s loop, so the leftover time carries over.
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, SequencesNest) {
    float x = 0, y = 0, z = 0;
    auto inner = Sequence::Create();
    inner->Append(Linear(x, 0, 1, 0.25f)).Append(Linear(y, 0, 1, 0.25f));
    auto outer = Sequence::Create();
    outer->Append(inner).Append(Linear(z, 0, 1, 0.25f));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
    // At 0.375 s the inner sequence has finished x and is half way through y; z waits for the
    // inner sequence to end at 0.5 s.
    RunFrames(3, 0.125f);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    EXPECT_EQ(z, 0.0f);
    RunFrames(2, 0.125f);
    EXPECT_NEAR(z, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, WhatCannotBeAddedIsRefusedWithAWarning) {
    float v = 0;
    auto started = Linear(v, 0, 1, 1.0f);
    Frame(0.1f);
    auto endless = Linear(v, 0, 1, 0.5f);
    endless->SetLoops(-1);
    auto s = Sequence::Create();
    Log::StartCapture();
    // The first three are refused and leave the timeline empty. The endless tween is accepted but
    // cut to a single play, since a step without end would leave the sequence no duration.
    s->Append(started).Append(nullptr).Append(s).Append(endless);
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("already started"), std::string::npos);
    EXPECT_NE(logged.find("cannot hold itself"), std::string::npos);
    EXPECT_NE(logged.find("plays once"), std::string::npos);
    EXPECT_FLOAT_EQ(s->Duration(), 0.5f);  // only the endless tween, once
    EXPECT_TRUE(started->IsActive());       // still run by the manager
    // Starts s itself, so the next warning is about the sequence and not about the new tween.
    Frame(0.1f);
    Log::StartCapture();
    s->Append(Linear(v, 0, 1, 1.0f));
    EXPECT_NE(Log::StopCapture().find("already started"), std::string::npos);
    EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
}

}  // namespace
}  // namespace pelloria
