/*
 * Plays the animations of a small test rig and compares the resulting bone poses, slots and track
 * entries with values worked out by hand. Figure joins one skeleton to one animation state, and
 * each Step advances time, writes the pose and then updates the world transforms. The first test
 * needs no rig and checks the curve formula alone. The others start animations on tracks, step by
 * chosen times and look at looping, completion, cross-fades, track priority and queued entries.
 * Expected rotations and scales build on the setup pose: the arm rests at 90°, the body at y 100
 * and the head at scale 2.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/skeleton/Skeleton.h"

namespace pelloria {
namespace {

// Loaded on the first call and shared by the later ones, so figures hold the same read-only data.
std::shared_ptr<const SkeletonData> Rig() {
    static auto data = SkeletonData::Load(std::string(PELLORIA_TEST_DIR) + "/unit/platform/skeleton/rig.json");
    return data;
}

// Skeleton and state are built from the same data, so the bones and slots an animation refers to
// match those of the skeleton.
struct Figure {
    Skeleton skeleton{Rig()};
    AnimationState state{Rig()};

    // The order matters: Apply reads the times that Update has just moved, and the world
    // transforms are computed from the pose that Apply wrote.
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // The name must be a bone of the rig. The reference points into the skeleton, so its values
    // change with the next Step.
    const BonePose& Pose(const char* bone) { return skeleton.FindBone(bone)->AppliedPose(); }
};

TEST(Curve, BezierPassesThroughItsOwnMidpoint) {
    // At curve parameter 1/2 a cubic from (0,0) to (1,1) is at 3/8·(c1 + c2) + 1/8 on each axis.
    const Curve curves[] = {{Curve::Type::Bezier, 0.5f, 0, 1, 0.5f}, {Curve::Type::Bezier, 0.1f, 0.9f, 0.3f, 1}};
    for (const Curve& c : curves) {
        // The first curve has control points (0.5, 0) and (1, 0.5), giving x = 0.375 · 1.5 + 0.125
        // = 0.6875 and y = 0.375 · 0.5 + 0.125 = 0.3125.
        const float x = 0.375f * (c.cx1 + c.cx2) + 0.125f, y = 0.375f * (c.cy1 + c.cy2) + 0.125f;
        EXPECT_NEAR(c.Apply(x), y, 1e-4f);
        EXPECT_FLOAT_EQ(c.Apply(0), 0);
        EXPECT_FLOAT_EQ(c.Apply(1), 1);
    }
}

TEST(AnimationState, TimelinesFollowTheirCurves) {
    struct Case {
        float time;
        float armRotation, headScaleX, headScaleY;
    };
    // Arm: stepped from 0 to 100 at t=1 over a setup rotation of 90. Head: bezier [0.5,0,1,0.5]
    // from ×1 to ×(2,3) over a setup scale of 2; at t=0.6875 the curve is at 0.3125.
    const Case cases[] = {
        {0, 90, 2, 2},
        {0.6875f, 90, 2 * 1.3125f, 2 * 1.625f},
        {1, 190, 4, 6},
        {5, 190, 4, 6},  // held after the last key
    };
    // In the second case the head's x factor is 1 + 0.3125 · 1 = 1.3125 and its y factor 1 +
    // 0.3125 · 2 = 1.625, each multiplied by the setup scale of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Figure f;
        f.state.SetAnimation(0, "curves", false);
        f.Step(c.time);
        EXPECT_NEAR(f.Pose("arm").rotation, c.armRotation, 1e-3f);
        EXPECT_NEAR(f.Pose("head").scaleX, c.headScaleX, 2e-3f);
        EXPECT_NEAR(f.Pose("head").scaleY, c.headScaleY, 2e-3f);
    }
}

TEST(AnimationState, LoopingWrapsAndNonLoopingHoldsItsEnd) {
    struct Case {
        bool loop;
        float time;
        float armRotation;
        bool complete;
    };
    // "wave" turns the arm by 90° in its first second and back in the next. Looping at 2.5 s wraps
    // to 0.5 s, on the way up, and 3.5 s to 1.5 s, on the way back, so both give 45°. Without
    // looping 2.5 s holds the end, where the offset is 0. A looping entry counts as complete once
    // it has played through.
    const Case cases[] = {
        {true, 0.5f, 90 + 45, false},
        {true, 2.5f, 90 + 45, true},
        {true, 3.5f, 90 + 45, true},
        {false, 1.0f, 90 + 90, false},
        {false, 2.5f, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.time);
        Figure f;
        TrackEntry* e = f.state.SetAnimation(0, "wave", c.loop);
        ASSERT_TRUE(e);
        f.Step(c.time);
        EXPECT_NEAR(f.Pose("arm").rotation, c.armRotation, 1e-3f);
        EXPECT_EQ(e->IsComplete(), c.complete);
        EXPECT_EQ(f.state.GetCurrent(0), e);  // a finished non-looping entry stays current
    }
}

TEST(AnimationState, CompletionIsNotifiedOncePerEndAndPerLoop) {
    struct Case {
        bool loop;
        int steps;
        int expected;
    };
    // 3 steps make 1.5 s, short of the end. 10 steps make 5 s, which passes the loop ends at 2 s
    // and 4 s, or the single end when not looping.
    const Case cases[] = {{false, 3, 0}, {false, 10, 1}, {true, 10, 2}, {true, 3, 0}};
    for (const Case& c : cases) {
        Figure f;
        int completions = 0;
        f.state.SetCompleteListener([&](TrackEntry&) { ++completions; });
        f.state.SetAnimation(0, "wave", c.loop);
        for (int i = 0; i < c.steps; ++i) f.Step(0.5f);  // "wave" lasts 2 s
        EXPECT_EQ(completions, c.expected) << c.loop << " " << c.steps;
    }
}

TEST(AnimationState, CompletionListenerMayReplaceAndClearEntries) {
    // The idle pattern: when an animation completes, start the next one at once, on this track and
    // another, and clear a third. The completed entry must stay valid while the listener runs.
    Figure f;
    f.state.SetAnimation(2, "blink", true);
    std::vector<std::string> seen;
    f.state.SetCompleteListener([&](TrackEntry& done) {
        seen.push_back(done.GetAnimation().Name());
        // Only the end of the track 0 entry triggers the replacement; blink on track 2 also
        // reports and must not start lift and wave again.
        if (done.TrackIndex() != 0) return;
        f.state.SetAnimation(0, "lift", false);
        f.state.SetAnimation(1, "wave", true);
        f.state.ClearTrack(2);
        EXPECT_EQ(done.GetAnimation().Name(), "wave");
    });
    f.state.SetAnimation(0, "wave", false);
    // One step reaches the end of both wave (2 s) and blink (1 s). Blink is still reported after
    // wave's listener has cleared its track.
    f.Step(2.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"wave", "blink"}));
    EXPECT_EQ(f.state.GetCurrent(0)->GetAnimation().Name(), "lift");
    EXPECT_EQ(f.state.GetCurrent(1)->GetAnimation().Name(), "wave");
    EXPECT_EQ(f.state.GetCurrent(2), nullptr);
    // Lift raises the body by 10 in 1 s. A body at 105 means lift is at 0.5 s, so none of the
    // previous 2 s step was carried into it.
    f.Step(0.5f);
    EXPECT_NEAR(f.Pose("body").y, 105, 1e-3f);
}

TEST(AnimationState, CrossFadeBlendsOldAndNewByTheMixWeight) {
    Figure f;
    f.state.SetAnimation(0, "wave", false);
    f.Step(1);
    ASSERT_NEAR(f.Pose("arm").rotation, 180, 1e-3f);
    TrackEntry* lift = f.state.SetAnimation(0, "lift", false);
    lift->SetMixDuration(0.5f);
    f.Step(0.25f);
    EXPECT_FLOAT_EQ(lift->MixWeight(), 0.5f);
    // Arm keyed by both: wave at 1.25 s is 157.5°, lift holds 130°.
    EXPECT_NEAR(f.Pose("arm").rotation, (157.5f + 130) / 2, 1e-3f);
    // Body keyed only by the incoming lift (102.5 at 0.25 s) fades in from its own pose (100).
    EXPECT_NEAR(f.Pose("body").y, 101.25f, 1e-3f);
    // The fade reaches its full 0.5 s here, so the old entry is released and lift alone decides
    // the pose.
    f.Step(0.25f);
    EXPECT_EQ(lift->MixingFrom(), nullptr);
    EXPECT_NEAR(f.Pose("arm").rotation, 130, 1e-3f);
    EXPECT_NEAR(f.Pose("body").y, 105, 1e-3f);
}

TEST(AnimationState, BonesOnlyTheOutgoingAnimationKeyedFadeBackToTheirOwnPose) {
    Figure f;
    f.state.SetAnimation(0, "lift", false);
    f.Step(1);
    ASSERT_NEAR(f.Pose("body").y, 110, 1e-3f);
    f.state.SetAnimation(0, "wave", false)->SetMixDuration(1);
    // Lift is past its end and holds the body at 110; at half weight that gives (110 + 100) / 2 =
    // 105. The arm is keyed by both: lift 130°, wave 90 + 45 = 135°.
    f.Step(0.5f);
    EXPECT_NEAR(f.Pose("body").y, 105, 1e-3f);
    EXPECT_NEAR(f.Pose("arm").rotation, (130 + 135) / 2.0f, 1e-3f);
}

TEST(AnimationState, CrossFadeTakesTheShorterWayRound) {
    Figure f;
    f.state.SetAnimation(0, "spin", false);  // 90 + 300 = 390
    f.Step(0.1f);
    f.state.SetAnimation(0, "lift", false)->SetMixDuration(1);  // 90 + 40 = 130, 100° on from 390
    f.Step(0.5f);
    // Halfway along the 100° is 390 + 50 = 440, which is 80 after a full turn is taken off.
    // Averaging the raw angles would give 260.
    EXPECT_NEAR(std::fmod(f.Pose("arm").rotation, 360.0f), 80, 1e-3f);
}

TEST(AnimationState, EmptyAnimationFadesTheTrackOutThenLeavesItEmpty) {
    Figure f;
    f.state.SetAnimation(0, "lift", false);
    f.Step(1);
    TrackEntry* empty = f.state.SetEmptyAnimation(0, 1.0f);
    EXPECT_TRUE(empty->IsEmpty());
    // An empty entry is complete from the start, yet it stays current until its fade is over.
    EXPECT_TRUE(empty->IsComplete());
    f.Step(0.5f);
    EXPECT_EQ(f.state.GetCurrent(0), empty);
    EXPECT_NEAR(f.Pose("body").y, 105, 1e-3f);
    f.Step(0.5f);
    EXPECT_EQ(f.state.GetCurrent(0), nullptr);
    EXPECT_NEAR(f.Pose("body").y, 100, 1e-3f);
    EXPECT_NEAR(f.Pose("arm").rotation, 90, 1e-3f);
}

TEST(AnimationState, EmptyAnimationsWithoutMixStopEveryTrackAtOnce) {
    Figure f;
    f.state.SetAnimation(0, "lift", false);
    f.state.SetAnimation(1, "blink", true);
    f.Step(0.5f);
    f.state.SetEmptyAnimations(0);
    // A step of zero time is enough, since there is no fade to wait for.
    f.Step(0);
    EXPECT_EQ(f.state.GetCurrent(0), nullptr);
    EXPECT_EQ(f.state.GetCurrent(1), nullptr);
    EXPECT_NEAR(f.Pose("body").y, 100, 1e-3f);
    EXPECT_NEAR(f.Pose("head").scaleY, 2, 1e-3f);
}

TEST(AnimationState, HigherTracksOverrideTheBonesTheyKey) {
    Figure f;
    f.state.SetAnimation(0, "lift", false);
    f.state.SetAnimation(1, "wave", false);
    f.Step(1);
    // Lift keys the arm as well, to 130°, but the higher track replaces that value and does not
    // average it.
    EXPECT_NEAR(f.Pose("arm").rotation, 180, 1e-3f);  // wave on track 1
    EXPECT_NEAR(f.Pose("body").y, 110, 1e-3f);        // lift on track 0
}

TEST(AnimationState, AnimationsMoveBonesRelativeToTheGameSetPose) {
    // The size levels scale bones; an animation keying the same bone scales on top of that, and
    // one that does not key it leaves the game's scale alone.
    Figure f;
    f.skeleton.SetBoneScale("head", 3, 3);
    f.state.SetAnimation(0, "blink", true);
    f.Step(0.5f);
    // Blink halves the height at 0.5 s, so the game's scale of 3 becomes 1.5.
    EXPECT_NEAR(f.Pose("head").scaleY, 1.5f, 1e-3f);
    f.state.SetAnimation(0, "wave", true);
    f.Step(0.1f);
    EXPECT_NEAR(f.Pose("head").scaleY, 3, 1e-3f);
}

TEST(AnimationState, AttachmentKeysSetTheSlotOfTheCurrentEntry) {
    Figure f;
    f.state.SetAnimation(0, "blink", true);
    // The steps add up to 0.1, 0.3, 0.6 and 1.1 s. Blink lasts 1 s, so the last one wraps to 0.1 s
    // and shows the open eye again; nullptr stands for an empty slot.
    const struct {
        float dt;
        const char* shown;
    } steps[] = {{0.1f, "eye_open"}, {0.2f, "eye_closed"}, {0.3f, nullptr}, {0.5f, "eye_open"}};
    for (const auto& s : steps) {
        f.Step(s.dt);
        const RegionAttachment* a = f.skeleton.FindSlot("eye")->Attachment();
        if (s.shown) {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->name, s.shown);
        } else {
            EXPECT_EQ(a, nullptr);
        }
    }
}

TEST(AnimationState, QueuedAnimationStartsWhenThePreviousOneEnds) {
    Figure f;
    f.state.SetAnimation(0, "wave", false);
    TrackEntry* next = f.state.AddAnimation(0, "lift", false, 0);
    ASSERT_TRUE(next);
    // A delay of 0 asks for a start at the end of the previous entry, so it is turned into the 2 s
    // length of wave.
    EXPECT_FLOAT_EQ(next->Delay(), 2);
    f.Step(1.5f);
    EXPECT_EQ(f.state.GetCurrent(0)->GetAnimation().Name(), "wave");
    // At 2.5 s in total, lift has been due for 0.5 s and starts with that time already played.
    f.Step(1.0f);
    EXPECT_EQ(f.state.GetCurrent(0), next);
    EXPECT_NEAR(next->Time(), 0.5f, 1e-5f);
    EXPECT_NEAR(f.Pose("body").y, 105, 1e-3f);
}

TEST(AnimationState, UnknownAnimationIsRefused) {
    Figure f;
    EXPECT_EQ(f.state.SetAnimation(0, "dance", true), nullptr);
    // The refused call must leave the track as it was, here empty.
    EXPECT_EQ(f.state.GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace pelloria
