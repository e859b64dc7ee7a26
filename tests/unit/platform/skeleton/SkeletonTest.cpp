#include "platform/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/skeleton/SkeletonDrawList.h"

namespace pelloria {
namespace {

std::shared_ptr<const SkeletonData> Rig() {
    static auto data = SkeletonData::Load(std::string(PELLORIA_TEST_DIR) + "/unit/platform/skeleton/rig.json");
    return data;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

glm::vec2 WorldOf(const Bone& b) { return {b.WorldX(), b.WorldY()}; }

TEST(Skeleton, ChildrenInheritTheirParentsTranslationRotationAndScale) {
    Skeleton s(Rig());
    s.UpdateWorldTransform();
    ExpectNear(WorldOf(*s.FindBone("body")), {0, 100});
    ExpectNear(WorldOf(*s.FindBone("arm")), {10, 120});
    // The arm is turned 90° counter-clockwise, so the hand 30 along it sits straight above.
    ExpectNear(WorldOf(*s.FindBone("hand")), {10, 150});
    const Bone& head = *s.FindBone("head");
    ExpectNear(head.LocalToWorld({1, 1}), {2, 152});

    s.FindBone("body")->SetRotation(-90);  // turning the body swings every child around it
    s.UpdateWorldTransform();
    ExpectNear(WorldOf(*s.FindBone("arm")), {20, 90});
    ExpectNear(WorldOf(*s.FindBone("hand")), {50, 90});
}

TEST(Skeleton, NegativeScaleXMirrorsTheWholeFigure) {
    Skeleton s(Rig());
    s.scaleX = -1;
    s.UpdateWorldTransform();
    ExpectNear(WorldOf(*s.FindBone("hand")), {-10, 150});
    ExpectNear(s.FindBone("arm")->LocalToWorld({0, 5}), {-5, 120});
    s.scaleX = 1;  // flipping twice restores
    s.UpdateWorldTransform();
    ExpectNear(WorldOf(*s.FindBone("hand")), {10, 150});
}

TEST(Skeleton, DrawListFollowsSlotOrderAndSkipsEmptyOrInvisibleSlots) {
    Skeleton s(Rig());
    s.UpdateWorldTransform();
    SkeletonDrawList list;
    list.Build(s);
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].attachment->name, "back");
    EXPECT_EQ(list.Items()[1].attachment->name, "body");
    const SkeletonDrawItem& hand = list.Items()[2];
    EXPECT_EQ(hand.slotIndex, 3);
    EXPECT_EQ(hand.attachment->region, "hand_region");
    EXPECT_NEAR(hand.color.a, 128.0f / 255.0f, 1e-6f);
    // 10 × 10 image centred 5 along the upright hand bone: its top edge faces world −x.
    ExpectNear(hand.vertices[0], {5, 150});
    ExpectNear(hand.vertices[1], {5, 160});
    ExpectNear(hand.vertices[2], {15, 160});
    ExpectNear(hand.vertices[3], {15, 150});

    s.SetAttachment("arm", std::string_view("sleeve"));
    s.FindSlot("back")->color.a = 0;
    s.scaleX = -1;
    s.UpdateWorldTransform();
    list.Build(s);
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].attachment->name, "body");
    EXPECT_EQ(list.Items()[1].attachment->name, "sleeve");
    ExpectNear(list.Items()[2].vertices[0], {-5, 150});  // mirrored with the figure
}

// A skirt on the hips that bends towards a hem bone: 100 high, waist at y 100, hem at y 0.
const char* const kSkirtRig = R"({
  "bones": [{"name": "root"}, {"name": "hips", "parent": "root", "y": 100},
            {"name": "hem", "parent": "hips", "x": 5}],
  "slots": [{"name": "skirt", "bone": "hips", "attachment": "skirt",
             "blend": {"bone": "hem", "from": 100, "to": 0}}],
  "skins": {"default": {"skirt": {"skirt": {"y": -50, "width": 40, "height": 100}}}}
})";

TEST(Skeleton, ABlendedSlotKeepsItsTopOnTheSlotBoneAndBendsItsHemWithTheBlendBone) {
    auto data = SkeletonData::Parse(kSkirtRig, "skirt.json");
    ASSERT_TRUE(data);
    Skeleton s(data);
    s.UpdateWorldTransform();
    SkeletonDrawList list;
    list.Build(s);
    ASSERT_EQ(list.Items().size(), 1u);
    const SkeletonDrawItem& item = list.Items()[0];
    ASSERT_TRUE(item.blend);
    EXPECT_GT(item.rows, 1);
    // In the setup pose both bones agree (the hem bone's own offset is taken out), so nothing bends.
    ExpectNear(item.PointAt(0, 0), {-20, 100});
    ExpectNear(item.PointAt(1, 1), {20, 0});

    // The hem bone widens the skirt to twice its width and swings it: the waist stays, the hem
    // follows the hem bone fully, and halfway down the two mix evenly.
    s.FindBone("hem")->SetScale(2, 1);
    s.UpdateWorldTransform();
    list.Build(s);
    const SkeletonDrawItem& bent = list.Items()[0];
    ExpectNear(bent.PointAt(0, 0), {-20, 100});
    ExpectNear(bent.PointAt(1, 0), {20, 100});
    ExpectNear(bent.PointAt(0, 1), {-45, 0});  // (-20 - 5) · 2 + 5
    ExpectNear(bent.PointAt(1, 1), {35, 0});   // (20 - 5) · 2 + 5
    ExpectNear(bent.PointAt(1, 0.5f), {(20 + 35) / 2.0f, 50});

    // Mirroring the figure mirrors the bent picture too.
    s.scaleX = -1;
    s.UpdateWorldTransform();
    list.Build(s);
    ExpectNear(list.Items()[0].PointAt(1, 1), {-35, 0});
}

TEST(Skeleton, AttachmentLookUpPrefersTheCurrentSkinThenAnySkinInFileOrder) {
    Skeleton s(Rig());
    struct Case {
        const char* skin;  // nullptr: no skin
        const char* slot;
        const char* attachment;
        const char* region;  // expected, nullptr: not found
    };
    const Case cases[] = {
        {nullptr, "body", "body", "body"},           // first skin in the file that has it
        {"default", "body", "body", "body_default"}, // the current skin wins a name clash
        {nullptr, "arm", "sleeve", "sleeve"},
        {"extra", "arm", "sleeve", "sleeve_extra"},
        {"extra", "body", "body", "body"},           // not in the current skin: any skin
        {nullptr, "arm", "glove", "glove"},
        {nullptr, "arm", "body", nullptr},           // names are per slot
        {nullptr, "arm", "missing", nullptr},
        {nullptr, "no slot", "body", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin ? c.skin : "-") + " " + c.slot + " " + c.attachment);
        if (c.skin) ASSERT_TRUE(s.SetSkin(c.skin));
        else s.SetSkin(nullptr);
        const RegionAttachment* a = s.GetAttachment(c.slot, c.attachment);
        if (!c.region) {
            EXPECT_EQ(a, nullptr);
        } else {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->region, c.region);
        }
    }
}

TEST(Skeleton, SettingASkinShowsItsSetupAttachmentsAndSwapsSameNamedOnes) {
    Skeleton s(Rig());
    s.SetSkin(nullptr);
    s.ClearSlots();
    for (const Slot& slot : s.Slots()) EXPECT_EQ(slot.Attachment(), nullptr);

    ASSERT_TRUE(s.SetSkin("character"));
    EXPECT_EQ(s.FindSlot("body")->Attachment()->region, "body");
    EXPECT_EQ(s.FindSlot("hand")->Attachment()->region, "hand_region");
    EXPECT_EQ(s.FindSlot("back")->Attachment(), nullptr);  // "character" has no back

    s.SetAttachment("hand", std::nullopt);
    s.SetSkin("character");  // the same skin again changes nothing
    EXPECT_EQ(s.FindSlot("hand")->Attachment(), nullptr);

    ASSERT_TRUE(s.SetSkin("default"));
    EXPECT_EQ(s.FindSlot("body")->Attachment()->region, "body_default");
    EXPECT_EQ(s.FindSlot("back")->Attachment()->region, "back");

    Log::StartCapture();
    EXPECT_FALSE(s.SetSkin("nope"));
    Log::StopCapture();
    EXPECT_EQ(s.GetSkin()->Name(), "default");
}

TEST(Skeleton, SetAttachmentByNameClearsOnNoneAndRefusesUnknownNames) {
    Skeleton s(Rig());
    EXPECT_TRUE(s.SetAttachment("eye", std::string_view("eye_open")));
    EXPECT_EQ(s.FindSlot("eye")->Attachment()->name, "eye_open");
    Log::StartCapture();
    EXPECT_FALSE(s.SetAttachment("eye", std::string_view("eye_wink")));
    EXPECT_FALSE(s.SetAttachment("nose", std::string_view("eye_open")));
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("eye_wink"), std::string::npos);
    EXPECT_EQ(s.FindSlot("eye")->Attachment()->name, "eye_open");
    EXPECT_TRUE(s.SetAttachment("eye", std::nullopt));
    EXPECT_EQ(s.FindSlot("eye")->Attachment(), nullptr);
}

TEST(Skeleton, SetupPoseRestoresBonesSlotsAndColours) {
    Skeleton s(Rig());
    ASSERT_TRUE(s.SetBoneScale("head", 3, 4));
    EXPECT_FALSE(s.SetBoneScale("tail", 1, 1));
    s.SetAttachment("back", std::nullopt);
    s.FindSlot("hand")->color = {0, 0, 0, 1};
    s.SetToSetupPose();
    EXPECT_FLOAT_EQ(s.FindBone("head")->Pose().scaleX, 2);
    EXPECT_FLOAT_EQ(s.FindBone("head")->AppliedPose().scaleY, 2);
    EXPECT_EQ(s.FindSlot("back")->Attachment()->name, "back");
    EXPECT_FLOAT_EQ(s.FindSlot("hand")->color.r, 1);
}

}  // namespace
}  // namespace pelloria
