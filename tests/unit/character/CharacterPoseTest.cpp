/*
 * Drives characters through animations, poses, expressions, sizes, saving and loading, and then
 * measures the real rig's bones and skirts. The behaviour tests act on a character and read the
 * result back from its figure's animation tracks, slots, materials and bones, stepping time by
 * hand so that each outcome falls on a known frame. The rig tests take the shared game skeleton
 * instead, pose it at fixed moments of its animations and compare world transforms. Random numbers
 * and the log capture are process-wide state, so a test that depends on a draw seeds first, and a
 * capture is stopped before its text is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>
#include <span>

#include "CharacterRig.h"
#include "TempDir.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderTarget.h"
#include "platform/skeleton/SkeletonDrawList.h"
#include "save/SaveSettings.h"

namespace pelloria::test {
namespace {

// Tells three states apart: "" when the track has no entry at all, "<empty>" when an empty
// animation holds it, and otherwise the name of the current animation.
std::string Playing(TestCharacter& c, int track) {
    const TrackEntry* e = c.figure->State().GetCurrent(track);
    if (!e) return "";
    return e->IsEmpty() ? "<empty>" : e->GetAnimation().Name();
}

// One frame as the scene runs it: the character's idle check, then the figure.
void Frame(TestCharacter& c, float dt) {
    // Update runs before Advance, so it sees the tracks as the previous frame left them. An
    // animation that completes in this Advance is noticed only by the next Update, which is why
    // several tests follow a long frame with one of 0 seconds.
    c->Update(dt);
    c.figure->Advance(dt);
}

TEST(CharacterAnimation, IdleRestartsWhenCompleteAndTheAlternativeFollowsItsRate) {
    struct Case {
        int rate;
        const char* expected;
    };
    // Rates 0 and 100 are the two certain ends of the chance, so the expected idle does not hang
    // on a draw.
    for (const Case k : {Case{0, "ani/01"}, Case{100, "ani/07"}}) {
        TestCharacter c;
        Random::Seed(7);
        c->PlayIdleAnimation(k.rate);
        EXPECT_TRUE(c->IsIdleAnimation());
        Frame(c, 0.1f);
        EXPECT_EQ(Playing(c, 0), k.expected);
        // The entry's address serves as its identity. A restarted idle has the same name as the
        // one before, so only a different entry shows that it was started again.
        const TrackEntry* first = c.figure->State().GetCurrent(0);
        Frame(c, 0.5f);
        EXPECT_EQ(c.figure->State().GetCurrent(0), first);  // not yet complete: left alone
        // The running time goes 0.1, 0.6, 1.2 s. The 1 s mark is passed inside this Advance, after
        // this frame's Update has already looked, so the zero-length frame below does the restart.
        Frame(c, 0.6f);  // the 1 s idle completed during this frame's advance
        Frame(c, 0.0f);
        EXPECT_NE(c.figure->State().GetCurrent(0), first);
        EXPECT_EQ(Playing(c, 0), k.expected);
    }
}

TEST(CharacterAnimation, AReactionOnAnIdlingCharacterPlaysOnceThenTheIdleResumes) {
    TestCharacter c;
    c->PlayIdleAnimation(0);
    Frame(c, 0.1f);
    c->PlayResultAnimation(true);
    EXPECT_EQ(Playing(c, 0), "ani/05");
    // A second reaction replaces the running one at once and does not queue behind it.
    c->PlayResultAnimation(false);
    EXPECT_EQ(Playing(c, 0), "ani/06");
    Frame(c, 0.6f);
    Frame(c, 0.0f);
    EXPECT_EQ(Playing(c, 0), "ani/01");
    c->PlayEquipAnimation();
    // Which of the two equip animations plays is left to chance, so either is accepted.
    EXPECT_TRUE(Playing(c, 0) == "ani/03" || Playing(c, 0) == "ani/04") << Playing(c, 0);
}

// Track 1 carries the blink, apart from the body on track 0. The test takes away each of its two
// conditions, idling and eyes, in turn.
TEST(CharacterAnimation, OnlyIdlingCharactersWithEyesBlink) {
    TestCharacter c;
    c->SetParts(2001, 0, false);
    EXPECT_NE(Playing(c, 1), "ani/02");  // eyes but no idle
    c->PlayIdleAnimation(0);
    EXPECT_EQ(Playing(c, 1), "ani/02");
    EXPECT_TRUE(c.figure->State().GetCurrent(1)->Loop());

    c->SetPose(0, 0.5f);  // empties every track, the blink too
    // The zero-length frame gives Update its chance to bring the blink back, which it must not do
    // while the pose plays.
    Frame(c, 0.0f);
    EXPECT_EQ(Playing(c, 1), "");
    c->SetParts(2002, 0, false);  // an eye change brings it back
    EXPECT_EQ(Playing(c, 1), "ani/02");

    c->ResetParts(static_cast<int>(PartsSubType::Eye));
    EXPECT_FALSE(c->IsEyeBlink());
    Frame(c, 0.0f);
    EXPECT_EQ(Playing(c, 1), "");
}

TEST(CharacterAnimation, PosePlaysOnceWithItsMixAndUnknownPosesAreIgnored) {
    TestCharacter c;
    c->SetPose(7, 0.3f);
    ASSERT_EQ(Playing(c, 0), "pose/wave");
    EXPECT_FLOAT_EQ(c.figure->State().GetCurrent(0)->MixDuration(), 0.3f);
    EXPECT_FALSE(c.figure->State().GetCurrent(0)->Loop());
    // Pose 77 has no effect, so the entry from pose 7 is still the current one.
    c->SetPose(77, 0.3f);
    EXPECT_EQ(Playing(c, 0), "pose/wave");
    EXPECT_FALSE(c->IsDirty());  // poses are not part of the outfit
}

float BoneRotation(TestCharacter& c, const char* bone) {
    // Advancing by 0 applies the tracks to the bones without moving time on, so the rotation read
    // belongs to the current moment. It is the bone's local rotation, not its turn in the world.
    c.figure->Advance(0);
    return c.figure->GetSkeleton().FindBone(bone)->AppliedPose().rotation;
}

TEST(CharacterStanding, AFigureInASceneKeepsItsPoseWhereAPlainIdleTakesOver) {
    struct Case {
        bool standing;
        const char* afterThePose;
    };
    // Both cases take the same pose for the same time; only the way the character was set idling
    // differs.
    for (const Case k : {Case{false, "ani/01"}, Case{true, "pose/wave"}}) {
        TestCharacter c;
        c->SetParts(2001, 0, false);
        if (k.standing) c->StandInScene();
        else c->PlayIdleAnimation(0);
        c->SetPose(7, 0.2f);
        // 20 frames of 0.25 s make 5 s, and the many small steps give the idle check repeated
        // chances to replace the finished pose.
        for (int i = 0; i < 20; ++i) Frame(c, 0.25f);  // well past the pose's end
        EXPECT_EQ(Playing(c, 0), k.afterThePose) << "standing " << k.standing;
        EXPECT_EQ(Playing(c, 1), "ani/02") << "standing " << k.standing;
    }
}

// Here the pose comes first and standing second, so StandInScene must take over the pose already
// playing and not start an idle over it.
TEST(CharacterStanding, APoseGivenBeforeTheFigureStoodIsTheOneItKeeps) {
    TestCharacter c;
    c->SetPose(7, 0);
    c->StandInScene();
    for (int i = 0; i < 20; ++i) Frame(c, 0.25f);
    EXPECT_EQ(Playing(c, 0), "pose/wave");
}

TEST(CharacterStanding, ItBreathesOverItsPoseOnlyWithWhatThePoseLeavesStill) {
    TestCharacter c;
    c->StandInScene();
    c->SetPose(7, 0);  // the wave keys the right arm; the idle sways the body
    Frame(c, 0.0f);
    const TrackEntry* breath = c.figure->State().GetCurrent(Character::BreathTrack);
    ASSERT_TRUE(breath);
    // The breath holds a single bone timeline, the body's. A timeline for the right arm would
    // fight the wave on a later track and pull the raised arm down.
    ASSERT_EQ(breath->GetAnimation().BoneTimelines().size(), 1u);
    const int body = c.figure->GetSkeleton().FindBone("body")->Data().index;
    EXPECT_EQ(breath->GetAnimation().BoneTimelines()[0].bone, body);
    EXPECT_TRUE(breath->Loop());

    // A set keeps distinct values only, and rounding to hundredths of a degree stops float noise
    // from passing as movement.
    std::set<float> bodyAngles;
    Frame(c, 0.6f);  // the wave has raised the arm and holds it
    const float arm = BoneRotation(c, "arm_r");
    EXPECT_FLOAT_EQ(arm, 120.0f);
    for (int i = 0; i < 8; ++i) {
        Frame(c, 0.3f);
        bodyAngles.insert(std::round(BoneRotation(c, "body") * 100.0f));
        EXPECT_FLOAT_EQ(BoneRotation(c, "arm_r"), arm) << "frame " << i;
    }
    // More than two different angles in eight samples rules out a body that stands still or merely
    // jumps once.
    EXPECT_GT(bodyAngles.size(), 2u);  // the body keeps moving while the arm holds the wave

    c->SetPose(0, 0);  // no pose: the idle itself again, no breath layered on it
    Frame(c, 0.0f);
    EXPECT_EQ(Playing(c, 0), "ani/01");
    // Both outcomes mean no breath: the track may have been cleared, or still be held by an empty
    // animation.
    EXPECT_TRUE(Playing(c, Character::BreathTrack) == "" || Playing(c, Character::BreathTrack) == "<empty>");
}

TEST(CharacterStanding, AReactionPlaysOnceAndGivesThePoseBack) {
    TestCharacter c;
    c->SetParts(2001, 0, false);
    c->StandInScene();
    c->SetPose(7, 0);
    Frame(c, 0.1f);
    c->PlayEquipAnimation();
    EXPECT_TRUE(Playing(c, 0) == "ani/03" || Playing(c, 0) == "ani/04") << Playing(c, 0);
    // These 5 s outlast the reaction, after which the standing figure returns to its pose, where a
    // plain idling one goes back to the idle.
    for (int i = 0; i < 20; ++i) Frame(c, 0.25f);
    EXPECT_EQ(Playing(c, 0), "pose/wave");

    c->SetPose(0, 0);  // a standing figure without a pose idles and keeps blinking
    Frame(c, 0.0f);
    EXPECT_EQ(Playing(c, 0), "ani/01");
    EXPECT_EQ(Playing(c, 1), "ani/02");
}

// Compares eight draws from seed 42 with eight taken after the same seed and a long stretch of
// animation. One draw from the shared generator by the character would shift the second series and
// make the two differ.
TEST(CharacterStanding, IdlingNeverMovesTheGamesSeededDraws) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::Seed(42);
    const std::vector<int> still = draws();

    // Seeding again before the character is built puts its construction under the check as well.
    Random::Seed(42);
    TestCharacter c;
    c->StandInScene();
    c->PlayIdleAnimation(50);  // both idles, chosen at every restart
    // 40 frames of 0.4 s give 16 s, enough for many idle restarts, with equip reactions thrown in
    // at frames 0, 10, 20 and 30. Both kinds of random choice are therefore made along the way.
    for (int i = 0; i < 40; ++i) {
        Frame(c, 0.4f);
        if (i % 10 == 0) c->PlayEquipAnimation();
    }
    EXPECT_EQ(draws(), still);
}

TEST(CharacterExpression, ReplacesTheEyesAndNeutralBringsTheWornEyeBack) {
    TestCharacter c;
    c->SetParts(2002, 0, false);
    // Putting on the eye marked the character dirty. Saving clears the flag, so the last check
    // speaks for the expressions alone.
    c->Save(1, Image(1, 1));
    struct Step {
        int expression;
        const char* eye;
        const char* expressionSlot;
    };
    // The steps run on one character, so each starts from the face the step before left. That is
    // how rows 2 and 99 prove they change nothing: exp_smile from row 1 must still show.
    const Step steps[] = {
        {1, "", "exp_smile"},
        {2, "", "exp_smile"},  // its image is missing: the face stays as it is
        {99, "", "exp_smile"},  // no such row: ignored
        {0, "eye_2", ""},
    };
    for (const Step& s : steps) {
        Log::StartCapture();
        c->SetExpression(s.expression);
        Log::StopCapture();
        EXPECT_EQ(c.Shown("eye"), s.eye) << s.expression;
        EXPECT_EQ(c.Shown("expression"), s.expressionSlot) << s.expression;
    }
    EXPECT_FALSE(c->IsDirty());
}

TEST(CharacterExpression, AnExpressionWithItsOwnMouthAndBrowsHidesTheWornOnesUntilTheFaceIsNeutral) {
    struct Step {
        int expression;
        const char *mouth, *brow;
    };
    // exp_cry (3) brings a mouth and brows; exp_smile (1) only eyes.
    const Step worn[] = {{3, "exp_cry_mouth", "exp_cry_brow"}, {1, "mouth_1", "brow_1"},
                         {3, "exp_cry_mouth", "exp_cry_brow"}, {0, "mouth_1", "brow_1"}};
    // With no mouth or brows worn, neutral has nothing to bring back, so both slots must end up
    // empty and not keep the expression's pieces.
    const Step bare[] = {{3, "exp_cry_mouth", "exp_cry_brow"}, {0, "", ""}};
    for (const bool wearing : {true, false}) {
        TestCharacter c;
        if (wearing) {
            c->SetParts(2401, 0, false);
            c->SetParts(2101, 0, false);
        }
        for (const Step& s : wearing ? std::span<const Step>(worn) : std::span<const Step>(bare)) {
            c->SetExpression(s.expression);
            EXPECT_EQ(c.Shown("mouth"), s.mouth) << s.expression << (wearing ? " worn" : " bare");
            EXPECT_EQ(c.Shown("brow"), s.brow) << s.expression << (wearing ? " worn" : " bare");
        }
    }
}

TEST(CharacterExpression, NeutralOnACharacterWithoutEyesLeavesTheEyeEmpty) {
    TestCharacter c;
    c->SetParts(2001, 0, false);
    // The eye is put on and taken off again, not merely absent from the start, so a remembered id
    // of the removed eye would show up when the face goes neutral.
    c->ResetParts(static_cast<int>(PartsSubType::Eye));
    c->SetExpression(1);
    c->SetExpression(0);
    EXPECT_EQ(c.Shown("eye"), "");
    EXPECT_EQ(c.Shown("expression"), "");
}

TEST(CharacterSize, LevelsScaleRootAndHeadAndOutOfRangeLevelsAreOnlyStored) {
    struct Case {
        int level;
        float root, head;
    };
    // The head factor works against the root factor. Multiplied together they give 0.95, 1, 1,
    // 1.05 and 1.15 for levels 1 to 5, a much narrower range than the root's own 0.85 to 1.6.
    const Case cases[] = {{1, 0.85f, 19.0f / 17.0f}, {2, 1, 1}, {3, 1.2f, 1 / 1.2f}, {4, 1.4f, 0.75f}, {5, 1.6f, 0.71875f}};
    TestCharacter c;
    for (const Case& k : cases) {
        c->SetSizeLevel(k.level);
        EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->Pose().scaleX, k.root) << k.level;
        EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->Pose().scaleY, k.root) << k.level;
        EXPECT_FLOAT_EQ(c.skeleton().FindBone("head_scale")->Pose().scaleY, k.head) << k.level;
    }
    // The level counts on past 5 to 6, but no scale belongs to 6, so the bones keep level 5's 1.6.
    c->SizeUp();
    EXPECT_EQ(c->SizeLevel(), 6);
    EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->Pose().scaleX, 1.6f);
    c->SetSizeLevel(2);
    c->SizeDown();
    EXPECT_EQ(c->SizeLevel(), 1);
    EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->Pose().scaleX, 0.85f);
    // The size holds while animations play.
    c->SetPose(8, 0);
    // Animations write the applied pose, so the check reads that one and not the setup value that
    // SetSizeLevel changed.
    c.figure->Advance(0.1f);
    EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->AppliedPose().scaleX, 0.85f);
    EXPECT_FALSE(c->IsDirty());
}

TEST(CharacterSize, FlipMirrorsAndFlippingTwiceRestores) {
    TestCharacter c;
    c->Flip();
    // The mirror is the sign of the skeleton's own scaleX, separate from the root bone's scale
    // that carries the size.
    EXPECT_FLOAT_EQ(c.skeleton().scaleX, -1);
    c->Flip();
    EXPECT_FLOAT_EQ(c.skeleton().scaleX, 1);
}

TEST(CharacterSaveData, ListsPartsThenDecorationsAndTheRecordedVariations) {
    TestCharacter c;
    // Put on in the order decoration, hair, top, so that a record written in wearing order would
    // fail the comparison below.
    c->SetParts(2603, 0, false);
    c->SetParts(2201, 5101, false);
    c->SetParts(1001, 5001, false);
    c->SetHairColor({0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1});
    const SaveData::Character r = c->GetSaveData();
    EXPECT_EQ(r.partIds, (std::vector<int>{2201, 1001, 2603}));  // sub type order, then decorations
    EXPECT_EQ(r.colorIds, (std::vector<int>{5101, 5001}));
    EXPECT_EQ(r.slotId, 0);
    EXPECT_TRUE(r.thumbnail.empty());
    EXPECT_EQ(r.hairColorB, (Color{0.4f, 0.5f, 0.6f, 1}));
}

TEST(CharacterLoad, MatchesEachPartToItsOwnVariationAndSkipsRemovedParts) {
    SaveData::Character r;
    r.name = "Ada";
    r.description = "memo";
    // Holds an id without a row in the middle, so the parts after it prove that loading carries on
    // past it.
    r.partIds = {1001, 424242, 2201, 2603, 1101};
    // 5101 belongs to the hair, 5002 and 5001 both to the top (the first listed wins), 5201 to the
    // outer; 999 has no row at all.
    r.colorIds = {999, 5101, 5002, 5001};
    r.skinColor = {0.9f, 0.7f, 0.6f, 1};
    r.browColor = {0.1f, 0.1f, 0.1f, 1};
    r.hairColorA = {0.3f, 0, 0, 1};
    r.hairColorB = {0, 0.3f, 0, 1};
    TestCharacter c;
    c->SetParts(1301, 0, false);  // cleared by the load
    c->Load(r);
    EXPECT_EQ(c->GetPartsId(PartsSubType::Top), 1001);
    // 5002 stands before 5001 in the saved list, and the first id that fits the part is taken.
    EXPECT_EQ(c->GetColorId(PartsSubType::Top), 5002);
    EXPECT_EQ(c->GetColorId(PartsSubType::HairFront), 5101);
    EXPECT_EQ(c->GetColorId(PartsSubType::Outer), 0);  // no saved variation of the outer
    EXPECT_EQ(c->GetPartsId(PartsSubType::Pants), 0);
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Tear), 2603);
    EXPECT_EQ(c.Shown("arm_l_top"), "");  // the outer, loaded after the top, hides its sleeves
    EXPECT_EQ(c->SkinColor(), r.skinColor);
    EXPECT_EQ(c.MaterialOf("hair_front")->GetColor("_Color1"), r.hairColorA);
    EXPECT_EQ(c.MaterialOf("body")->GetColor("_Color"), r.skinColor);
    EXPECT_EQ(c->CharacterName(), "Ada");
    EXPECT_EQ(c->Description(), "memo");
    EXPECT_FALSE(c->IsDirty());

    // What it saves back is what it was given, less the part that no longer exists.
    const SaveData::Character again = c->GetSaveData();
    // The hair moves to the front because saving goes by sub type, not by the order loaded. Of the
    // colours, 999 matched nothing and 5001 lost to 5002, so neither is written back.
    EXPECT_EQ(again.partIds, (std::vector<int>{2201, 1001, 1101, 2603}));
    EXPECT_EQ(again.colorIds, (std::vector<int>{5101, 5002}));
}

// Parts 1001 and 1003 share a sub type, so matching by sub type alone would pick 5001. The
// variation must belong to the very part being loaded.
TEST(CharacterLoad, AVariationOfAnotherPartDoesNotColourTheLoadedOne) {
    SaveData::Character r;
    r.partIds = {1003};
    r.colorIds = {5001};  // left from part 1001 of the same sub type
    TestCharacter c;
    c->Load(r);
    EXPECT_EQ(c->GetColorId(PartsSubType::Top), 0);
    EXPECT_EQ(c.MaterialOf("body_top")->ProgramName(), CharacterMaterial::GrayScalable);
}

TEST(CharacterSave, StoresTheRecordWithAThumbnailOfTheTextureAndTakesTheSlotName) {
    TempDir dir;
    auto prefs = Preferences::Open(dir.Path());
    ASSERT_TRUE(prefs);
    auto settings = SaveSettings::Load();
    ASSERT_TRUE(settings);
    // The character is never handed this store, yet its record lands here, so the store has to
    // exist before Save is called. It also keeps using prefs and settings, which are declared
    // earlier and so outlive it.
    SaveData save(*prefs, dir.Path(), *settings);
    save.Load();

    TestCharacter c;
    c->SetParts(1001, 5001, false);
    // Width and height differ, so a thumbnail with the two swapped would be noticed.
    auto target = RenderTarget::Create(64, 72);
    ASSERT_TRUE(target);
    const SaveData::Character stored = c->Save(1, *target->ColorTexture());
    EXPECT_FALSE(c->IsDirty());
    EXPECT_EQ(stored.slotId, 1);
    EXPECT_EQ(stored.partIds, (std::vector<int>{1001}));
    EXPECT_FALSE(stored.name.empty());  // an empty slot names the record
    EXPECT_EQ(c->CharacterName(), stored.name);
    ASSERT_TRUE(save.CharacterSlots()[1]);
    const auto thumbnail = Image::DecodePng(stored.thumbnail);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->Width(), 64);
    EXPECT_EQ(thumbnail->Height(), 72);

    Log::StartCapture();
    const SaveData::Character refused = c->Save(9, Image(2, 2));
    EXPECT_NE(Log::StopCapture().find("slot 9"), std::string::npos);
    // The store turns slot 9 down and logs it, but the caller still gets the record back with the
    // slot it asked for.
    EXPECT_EQ(refused.slotId, 9);
}

// The game's rig, every animation and pose sampled: the bone's world turn in degrees.
float WorldTurn(const Bone& b) { return std::atan2(b.C(), b.A()) * 57.29578f; }

// Hands check the posed skeleton at 21 evenly spaced moments of each animation, both ends
// included. An animation of 2 s is looked at every 0.1 s. The second argument names the animation
// and time for failure messages. A failed ASSERT here or in check only leaves that function, since
// both return void.
template <typename Check>
void SampleEveryAnimation(Check check) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    const auto assets = CharacterAssets::Shared();
    ASSERT_TRUE(assets);
    Skeleton skeleton(assets->skeleton);
    std::vector<BonePose> base, pose;
    // The resting poses are copied before anything is applied, as the common starting point for
    // all samples.
    for (const Bone& b : skeleton.Bones()) base.push_back(b.Pose());
    for (const auto& animation : assets->skeleton->Animations()) {
        for (int k = 0; k <= 20; ++k) {
            const float t = animation->Duration() * static_cast<float>(k) / 20.0f;
            // Starting from the resting poses again matters for bones the animation has no
            // timeline for: without it they would keep the values of the previous sample.
            pose = base;
            animation->ApplyBones(t, base, pose);
            for (size_t i = 0; i < pose.size(); ++i) skeleton.Bones()[i].SetAppliedPose(pose[i]);
            // World transforms are worked out from the applied poses, so this must follow the loop
            // that sets them and come before check reads the bones.
            skeleton.UpdateWorldTransform();
            check(skeleton, animation->Name() + " at " + std::to_string(t));
        }
    }
}

TEST(CharacterRigFit, AHeldItemStaysUprightHoweverTheArmIsRaised) {
    SampleEveryAnimation([](Skeleton& s, const std::string& frame) {
        const Bone* item = s.FindBone("hand_object");
        const Bone* torso = s.FindBone("torso");
        ASSERT_TRUE(item && torso);
        // Only the body's small sway may tilt it; the arm's turn (up to 165 degrees) never does.
        EXPECT_NEAR(WorldTurn(*item), WorldTurn(*torso), 8.0f) << frame;
        // The upright bone only helps if the item's slot really hangs from it.
        EXPECT_EQ(s.FindSlot("hand_object")->GetBone().Name(), "hand_object");
    });
}

TEST(CharacterRigFit, TheSkirtsLeanBetweenTheLegsAndWidenAsTheySpread) {
    SampleEveryAnimation([](Skeleton& s, const std::string& frame) {
        const Bone* skirt = s.FindBone("skirt");
        const Bone* legL = s.FindBone("leg_l");
        const Bone* legR = s.FindBone("leg_r");
        ASSERT_TRUE(skirt && legL && legR);
        // WorldTurn returns angles between -180 and 180 degrees, and these comparisons treat them
        // as plain numbers. They hold as long as no leg swings across the point where the two ends
        // meet.
        const float l = WorldTurn(*legL), r = WorldTurn(*legR), mid = WorldTurn(*skirt);
        EXPECT_GE(mid, std::min(l, r) - 0.5f) << frame;
        EXPECT_LE(mid, std::max(l, r) + 0.5f) << frame;
        // When the skirt lies between the legs, this sum is simply the angle between them: legs at
        // -10 and 30 with the skirt at 10 give 20 + 20 = 40.
        const float spread = std::abs(l - mid) + std::abs(r - mid);
        const float width = std::hypot(skirt->A(), skirt->C());
        // The length of the transformed x axis is the bone's width scale in the world. Dividing by
        // the hips' length takes out the scale they share and leaves the skirt's own widening.
        const float hips = std::hypot(s.FindBone("hips")->A(), s.FindBone("hips")->C());
        // Up to the widest a skirt spreads, over crossed legs on the floor.
        EXPECT_GE(width / hips, std::min(2.2f, 1.0f + 0.015f * spread) - 0.01f) << frame;
    });
}

TEST(CharacterRigFit, AWaistbandStaysOnTheHipsWhileTheHemFollowsTheLegs) {
    // The slim evening gown and the long skirt: the two hems the legs most easily show through.
    const std::pair<const char*, const char*> worn[] = {{"onepiece_skirt", "onepiece_006_skirt"}, {"skirt", "skirt_004"}};
    SampleEveryAnimation([&](Skeleton& s, const std::string& frame) {
        const Bone& hips = *s.FindBone("hips");
        const Bone& hem = *s.FindBone("skirt");
        for (const auto& [slot, attachment] : worn) {
            ASSERT_TRUE(s.SetAttachment(slot, std::string_view(attachment))) << attachment;
            SkeletonDrawList list;
            // The list is built after the attachment is set and the bones are posed, since the
            // drawn corners come from both. The item pointer found below points into it, so the
            // list must stay alive until the checks are done.
            list.Build(s);
            const SkeletonDrawItem* item = nullptr;
            for (const SkeletonDrawItem& i : list.Items())
                if (i.attachment->name == attachment) item = &i;
            ASSERT_TRUE(item && item->blend) << attachment;
            // The picture's top edge sits on the hips exactly, however the legs spread.
            for (int corner : {0, 1}) {
                // Corners 0 and 1 are the two ends of the top edge, so the corner's number also
                // serves as the horizontal position given to PointAt: 0 for one end, 1 for the
                // other.
                const glm::vec2 expected = hips.LocalToWorld(item->attachment->corners[static_cast<size_t>(corner)]);
                const glm::vec2 actual = item->PointAt(static_cast<float>(corner), 0);
                EXPECT_NEAR(actual.x, expected.x, 0.01f) << frame << " " << attachment;
                EXPECT_NEAR(actual.y, expected.y, 0.01f) << frame << " " << attachment;
            }
            // At the ankles it is carried by the hem bone alone, which leans and widens with the legs.
            const glm::vec2 bottom = item->PointAt(1, 1);
            // The corner is given in the space of the slot's own bone. toBlendBone carries it into
            // the hem bone's space, and the hem's world transform then places it.
            const glm::vec2 carried = hem.LocalToWorld(item->blend->toBlendBone.Apply(item->attachment->corners[2]));
            // Only a corner with full weight follows the hem alone. With less, its place is a mix
            // of both bones and would not match the point computed here.
            if (item->blend->WeightAt(item->attachment->corners[2]) >= 1.0f) {
                EXPECT_NEAR(bottom.x, carried.x, 0.01f) << frame << " " << attachment;
                EXPECT_NEAR(bottom.y, carried.y, 0.01f) << frame << " " << attachment;
            }
            // One skeleton serves all samples, so the slot is emptied before the other garment is
            // tried and before the next pose.
            s.SetAttachment(slot, std::nullopt);
        }
    });
}

}  // namespace
}  // namespace pelloria::test
