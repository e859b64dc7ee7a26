/*
 * Poses the baked character skeleton in each of its 53 numbered poses and checks the resulting
 * joint positions, without drawing anything. SetUp loads the rig and collects the animations, then
 * both tests pass each one through Measure, which builds a fresh Skeleton so no pose affects the
 * next. One test compares the joints of each pair of poses, the other the lowest contact height of
 * each pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace pelloria::test {
namespace {

// The game's own figure in its held poses, measured at the joints.
class PoseShapes : public testing::Test {
protected:
    void SetUp() override {
        data = SkeletonData::Load(std::string(PELLORIA_ASSET_DIR) + "/skeleton/character.json");
        ASSERT_TRUE(data) << "bake the character first";
        for (int n = 1; n <= 53; ++n) {
            char name[16];
            // The two-digit padding matters: pose 3 becomes "pose/03", the spelling the airborne
            // list below compares with.
            std::snprintf(name, sizeof name, "pose/%02d", n);
            const Animation* a = data->FindAnimation(name);
            ASSERT_TRUE(a) << name;
            poses.push_back(a);
        }
    }

    struct Joints {
        std::vector<glm::vec2> points;  // head top, elbows, wrists, hand tips, knees, ankles
        float ground = 0;               // lowest sole, kneeling knee or seat, over the ground
    };

    // Starts the applied poses as a copy of the setup poses, so a bone the animation leaves alone
    // keeps its setup pose. World transforms must be updated after the applied poses are set and
    // before any joint is read.
    Joints Measure(const Animation& pose) const {
        Skeleton s(data);
        std::vector<BonePose> base, applied;
        for (const Bone& b : s.Bones()) base.push_back(b.Pose());
        applied = base;
        pose.ApplyBones(0.25f, base, applied);
        for (std::size_t i = 0; i < applied.size(); ++i) s.Bones()[i].SetAppliedPose(applied[i]);
        s.UpdateWorldTransform();
        auto at = [&](const char* name, glm::vec2 local = {0, 0}) {
            const Bone* bone = s.FindBone(name);
            if (!bone) ADD_FAILURE() << "the rig has no bone " << name;
            return bone ? bone->LocalToWorld(local) : glm::vec2(0, 0);
        };
        Joints j;
        j.points = {at("head", {0, 200}), at("lower_arm_l"), at("lower_arm_r"), at("hand_l"), at("hand_r"),
                    at("hand_l", {0, -50}), at("hand_r", {0, -50}), at("shin_l"), at("shin_r"), at("foot_l"), at("foot_r")};
        // Each offset is the height at which that joint counts as touching down: a foot joint at y
        // 40 gives 0, at y 65 it gives 25.
        j.ground = std::min({at("foot_l").y - 40, at("foot_r").y - 40, at("shin_l").y - 24, at("shin_r").y - 24, at("hips").y - 50});
        return j;
    }

    std::shared_ptr<const SkeletonData> data;
    std::vector<const Animation*> poses;
};

TEST_F(PoseShapes, EveryTwoPosesDifferClearlyAtSomeJoint) {
    std::vector<Joints> all;
    for (const Animation* p : poses) all.push_back(Measure(*p));
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            float most = 0;
            for (std::size_t k = 0; k < all[a].points.size(); ++k)
                most = std::max(most, glm::distance(all[a].points[k], all[b].points[k]));
            // One joint far enough apart is enough: a pair differing by 45 at one wrist and 10
            // elsewhere passes.
            EXPECT_GE(most, 40.0f) << poses[a]->Name() << " and " << poses[b]->Name() << " look the same";
        }
    }
}

TEST_F(PoseShapes, TheFigureStandsSitsOrKneelsOnTheGroundUnlessItJumps) {
    // The cheer, the skip and the jump leave the ground.
    const std::vector<std::string> airborne = {"pose/03", "pose/19", "pose/20"};
    for (const Animation* p : poses) {
        const float ground = Measure(*p).ground;
        EXPECT_GE(ground, -4.0f) << p->Name() << " sinks into the ground";
        if (std::find(airborne.begin(), airborne.end(), p->Name()) == airborne.end())
            EXPECT_LE(ground, 4.0f) << p->Name() << " floats above the ground";
        else
            EXPECT_GT(ground, 20.0f) << p->Name() << " should be in the air";
    }
}

}  // namespace
}  // namespace pelloria::test
