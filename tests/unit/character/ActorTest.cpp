/*
 * Puts an Actor on a test character and checks how a role from the tables turns into a dressed,
 * posed and moving figure. The actor's type selects the role: Initialize applies its look, and
 * SetFacial and SetPose then change the figure during a scene. Most checks read the result from
 * the character or its skeleton instead of asking the actor. The tests of talking, moving and
 * costumes work without Initialize.
 */
#include "character/Actor.h"

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "data/NpcFacialData.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace pelloria::test {
namespace {

// Adds an Actor to the test character, with a hidden bubble unless the caller declines it. Type
// and bubble are assigned after AddComponent, so Initialize has to be called later, by the test.
// Through a-> a test reaches the character, through a.actor-> the role.
struct TestActor : TestCharacter {
    Actor* actor = nullptr;
    Element* bubble = nullptr;

    explicit TestActor(NpcType type, bool withBubble = true) {
        if (withBubble) {
            bubble = &element->CreateChild("textBubble");
            bubble->SetActive(false);
        }
        actor = &element->AddComponent<Actor>();
        actor->actorType = type;
        actor->textBubble = bubble;
    }
};

TEST(Actor, InitializeDressesColoursAndSizesTheRole) {
    TestActor a(NpcType::Player);
    a.actor->Initialize(0.4f, false);
    EXPECT_FLOAT_EQ(a.actor->PoseMixDuration(), 0.4f);
    EXPECT_EQ(a->SkinColor(), *ParseHtmlColor("#C08060"));
    EXPECT_EQ(a->HairColorB(), *ParseHtmlColor("#445566"));
    EXPECT_EQ(a->SizeLevel(), 3);
    EXPECT_EQ(a->GetPartsId(PartsSubType::Top), 1001);
    EXPECT_EQ(a->GetColorId(PartsSubType::Top), 10001001);  // the part's own colouring
    EXPECT_EQ(a->GetPartsId(PartsSubType::HairFront), 2201);
    EXPECT_EQ(a->GetPartsId(PartsSubType::Outer), 0);  // not a default costume
    EXPECT_EQ(a->GetFaceDecoId(FaceDecoType::Freckles), 2601);
    EXPECT_EQ(a.actor->OriginalFaceDecoId(), 2601);
    // Initialize also moves the bubble to the role's own position; Flip starts from this value.
    EXPECT_EQ(a.bubble->PositionInParent(), glm::vec2(10, 20));
}

TEST(Actor, QuestModeTakesOnlyTheRolesFaceDecorationAndHair) {
    TestActor a(NpcType::Player, false);  // the editor's borrowed actor has no bubble
    a.actor->Initialize(0.2f, true);
    EXPECT_EQ(a->GetPartsId(PartsSubType::Top), 0);
    EXPECT_EQ(a->GetPartsId(PartsSubType::HairFront), 2201);
    EXPECT_EQ(a->GetFaceDecoId(FaceDecoType::Freckles), 2601);
    // Quest mode leaves the face to the quest: the eyes checked next come from this call.
    ASSERT_TRUE(a.actor->SetFacial(1));
    EXPECT_EQ(a->GetPartsId(PartsSubType::Eye), 2001);
}

TEST(Actor, OnStageTheRoleStandsAndTheQuestsBorrowedActorDoesNot) {
    for (const bool quest : {false, true}) {
        // Quest mode goes with an actor that has no bubble, so one flag drives both.
        TestActor a(NpcType::Player, !quest);
        a.actor->Initialize(0.4f, quest);
        EXPECT_EQ(a->IsStandingInScene(), !quest) << "quest mode " << quest;
        EXPECT_EQ(a->IsIdleAnimation(), !quest) << "quest mode " << quest;
    }
}

TEST(Actor, UnreadableColoursLeaveTheOldOnes) {
    TestActor a(NpcType::Mom);  // skin "nothex"; hair A valid but hair B "zz"
    // Read before Initialize, because the test compares with whatever the figure had, not with
    // fixed colours.
    const Color skin = a->SkinColor(), hairA = a->HairColorA(), hairB = a->HairColorB();
    a.actor->Initialize(0.4f, false);
    EXPECT_EQ(a->SkinColor(), skin);
    // Hair A could be read, yet it stays as it was: the two hair colours are taken as a pair or
    // not at all.
    EXPECT_EQ(a->HairColorA(), hairA);
    EXPECT_EQ(a->HairColorB(), hairB);
    // The size and the costume still arrive, so a bad colour does not stop the rest of Initialize.
    EXPECT_EQ(a->SizeLevel(), 4);
    EXPECT_EQ(a->GetPartsId(PartsSubType::Onepiece), 1201);
}

TEST(Actor, FirstPoseIsImmediateLaterOnesBlend) {
    struct Step {
        int pose;
        float blend;
        float expectedMix;
    };
    // A blend of -1 means none was given. The first pose then gets 0, the second falls back to the
    // 0.4 passed to Initialize, and the third uses its own 0.1.
    const Step steps[] = {{7, -1, 0}, {8, -1, 0.4f}, {9, 0.1f, 0.1f}};
    TestActor a(NpcType::Player);
    a.actor->Initialize(0.4f, false);
    // Initialize must not use up the first pose, or pose 7 would blend in over 0.4 seconds.
    EXPECT_TRUE(a.actor->IsFirst());
    for (const Step& s : steps) {
        a.actor->SetPose(s.pose, s.blend);
        const TrackEntry* e = a.figure->State().GetCurrent(Character::BodyTrack);
        ASSERT_TRUE(e);
        EXPECT_FLOAT_EQ(e->MixDuration(), s.expectedMix) << s.pose;
    }
    EXPECT_FALSE(a.actor->IsFirst());
}

TEST(Actor, AnExpressionsAddedDecorationsGoWithTheNextAndTheDefaultComesBack) {
    TestActor a(NpcType::Player);
    a.actor->Initialize(0.4f, false);
    const NpcFacialData* crying = a.actor->SetFacial(2);  // adds a tear and a face mark over the freckles' slot
    ASSERT_TRUE(crying);
    EXPECT_EQ(crying->TypeId(), 102);
    EXPECT_EQ(a->GetPartsId(PartsSubType::Eye), 2002);
    EXPECT_EQ(a->GetFaceDecoId(FaceDecoType::Tear), 2603);
    EXPECT_EQ(a.Shown("deco_tear"), "tear_1");
    // The tear has a slot of its own, but the face mark shares "deco" with the freckles and hides
    // them while it is worn.
    EXPECT_EQ(a.Shown("deco"), "mark_1");

    a.actor->SetFacial(3);  // adds nothing
    EXPECT_EQ(a->GetFaceDecoId(FaceDecoType::Tear), 0);
    EXPECT_EQ(a->GetFaceDecoId(FaceDecoType::FaceMark), 0);
    EXPECT_EQ(a.Shown("deco_tear"), "");
    EXPECT_EQ(a.Shown("deco"), "freckles_1");  // the role's own decoration is back
    EXPECT_EQ(a->GetPartsId(PartsSubType::Eye), 2001);

    Log::StartCapture();
    // An index without an expression gives null, so callers have to check the result.
    EXPECT_EQ(a.actor->SetFacial(9), nullptr);
    Log::StopCapture();
}

TEST(Actor, FlipMirrorsFigureAndBubbleAndTwiceRestores) {
    TestActor a(NpcType::Player);
    a.actor->Initialize(0.4f, false);
    // A scale other than 1 shows that Flip changes the sign and keeps the size: 0.5 becomes -0.5.
    // The position is mirrored in x alone, from (10, 20) to (-10, 20).
    a.bubble->localScale = {0.5f, 0.5f, 1};
    a.actor->Flip();
    EXPECT_FLOAT_EQ(a.skeleton().scaleX, -1);
    EXPECT_EQ(a.bubble->PositionInParent(), glm::vec2(-10, 20));
    EXPECT_FLOAT_EQ(a.bubble->localScale.x, -0.5f);
    a.actor->Flip();
    EXPECT_FLOAT_EQ(a.skeleton().scaleX, 1);
    EXPECT_EQ(a.bubble->PositionInParent(), glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(a.bubble->localScale.x, 0.5f);

    TestActor borrowed(NpcType::Player, false);
    borrowed.actor->Flip();  // no bubble: only the figure
    EXPECT_FLOAT_EQ(borrowed.skeleton().scaleX, -1);
}

TEST(Actor, TalkingShowsAndHidesTheBubble) {
    TestActor a(NpcType::Player);
    a.actor->Talking(true);
    EXPECT_TRUE(a.bubble->ActiveSelf());
    a.actor->Talking(false);
    EXPECT_FALSE(a.bubble->ActiveSelf());
}

TEST(Actor, MoveTweensByTheDistanceFromWhereItStands) {
    TestActor a(NpcType::Player);
    a.element->SetPositionInParent({100, 50});
    a.actor->Move({-40, 10}, 1.0f);
    // Three steps of half a second make 1.5 seconds, more than the one-second move, so the tween
    // has ended and must rest exactly on its target: (100, 50) plus (-40, 10) is (60, 60).
    for (int i = 0; i < 3; ++i) {
        Time::BeginFrame(0.5f);
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    }
    EXPECT_EQ(a.element->PositionInParent(), glm::vec2(60, 60));
}

TEST(Actor, CostumesComeInThePartsOwnColouring) {
    TestActor a(NpcType::Player);
    a.actor->EquipCostume(2);
    // In these tables a part's own colouring has the part's id plus 10000000, so part 2201 gives
    // 10002201.
    EXPECT_EQ(a->GetColorId(PartsSubType::HairFront), 10002201);
    a.actor->UnequipCostume(PartsSubType::HairFront);
    // An id of 0 stands for an empty place.
    EXPECT_EQ(a->GetPartsId(PartsSubType::HairFront), 0);
}

}  // namespace
}  // namespace pelloria::test
