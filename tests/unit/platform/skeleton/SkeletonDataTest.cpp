/*
 * Loads a rig description from disk or from text and checks what the parser keeps, refuses or
 * merely warns about. The first test reads the shared test rig and compares its bones, slots,
 * skins and animations with known values. A table of small broken rigs then goes through Parse,
 * which must return nothing and give an error with the source name, the place in the data and the
 * cause. Log capture surrounds the calls expected to complain, so that the messages can be
 * compared with the returned error or kept out of the test output.
 */
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace pelloria {
namespace {

const std::string kRig = std::string(PELLORIA_TEST_DIR) + "/unit/platform/skeleton/rig.json";

TEST(SkeletonData, LoadsBonesSlotsSkinsAndAnimationsInFileOrder) {
    auto data = SkeletonData::Load(kRig);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name(), "testrig");
    // The size checks are ASSERTs because the elements are read by index below.
    ASSERT_EQ(data->Bones().size(), 5u);
    EXPECT_EQ(data->Bones()[3].name, "hand");
    // A parent is kept as an index into the bone list, the same number FindBoneIndex returns.
    EXPECT_EQ(data->Bones()[3].parent, data->FindBoneIndex("arm"));
    EXPECT_FLOAT_EQ(data->Bones()[2].rotation, 90);
    EXPECT_FLOAT_EQ(data->Bones()[4].scaleY, 2);

    ASSERT_EQ(data->Slots().size(), 5u);
    EXPECT_EQ(data->Slots()[0].name, "back");
    // Colour channels run from 0 to 1, so an alpha byte of 128 becomes 128 / 255, about 0.502.
    EXPECT_EQ(data->Slots()[3].color.a, 128.0f / 255.0f);
    // A slot without a setup attachment holds an empty optional, not an empty name.
    EXPECT_FALSE(data->Slots()[2].attachmentName.has_value());

    ASSERT_EQ(data->Skins().size(), 3u);
    EXPECT_EQ(data->Skins()[0]->Name(), "character");  // file order, not alphabetical
    const RegionAttachment* hand = data->FindSkin("character")->Find(data->FindSlotIndex("hand"), "hand");
    ASSERT_TRUE(hand);
    // An attachment's region may differ from its name: the hand uses "hand_region", while the back
    // below uses its own name.
    EXPECT_EQ(hand->region, "hand_region");
    EXPECT_EQ(data->FindSkin("default")->Find(data->FindSlotIndex("back"), "back")->region, "back");

    const Animation* blink = data->FindAnimation("blink");
    ASSERT_TRUE(blink);
    EXPECT_FLOAT_EQ(blink->Duration(), 1);  // explicit duration beats the last key
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->Duration(), 2);
    EXPECT_EQ(data->FindAnimation("nope"), nullptr);
}

// One broken rig; what also becomes part of the test name, so it has to stay unique after the
// characters are replaced below.
struct BadRig {
    const char* what;
    const char* json;
    const char* message;  // expected in the error, after the source name
};

class SkeletonDataErrors : public testing::TestWithParam<BadRig> {};

// The same error has to reach both channels: the string the caller passes in and the log.
TEST_P(SkeletonDataErrors, NameTheFileThePlaceAndTheCause) {
    std::string error;
    Log::StartCapture();
    auto data = SkeletonData::Parse(GetParam().json, "rig.json", &error);
    const std::string logged = Log::StopCapture();
    EXPECT_FALSE(data);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with the source name".
    EXPECT_EQ(error.rfind("rig.json", 0), 0u) << error;
    // The expected message is a part of the error, so a case may name just the place, just the
    // cause or both.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(logged.find(error), std::string::npos) << logged;
}

const char* const kBone = R"({"name":"root"})";

// Each rig is kept as small as its mistake allows, so that no other check fails first. In "parent
// after child" b is bones[1] and its parent c is bones[2]; c exists, but a parent has to be listed
// before its children. In "times go back" the key at 0.5 follows the one at 1, so the error points
// to rotate[1]. The bezier case fails on its control time of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrors,
    testing::Values(
        BadRig{"broken json", "{\n  \"bones\": [\n  }", "rig.json:3:"},
        BadRig{"not an object", "[1]", "top level is not an object"},
        BadRig{"no bones", R"({"slots":[]})", R"(has no "bones")"},
        BadRig{"parent after child",
               R"({"bones":[{"name":"a"},{"name":"b","parent":"c"},{"name":"c","parent":"a"}]})",
               R"(bones[1].parent: no bone named "c" comes before "b")"},
        BadRig{"duplicate bone", R"({"bones":[{"name":"a"},{"name":"a","parent":"a"}]})", "appears twice"},
        BadRig{"second root", R"({"bones":[{"name":"a"},{"name":"b"}]})", "only the first bone may be a root"},
        BadRig{"number as text", R"({"bones":[{"name":"a","x":"1"}]})", "bones[0].x: is not a number"},
        BadRig{"slot on missing bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"x"}]})",
               R"(slots[0].bone: no bone named "x")"},
        BadRig{"bad colour", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"ff00"}]})",
               "slots[0].color: is not 6 or 8 hexadecimal digits"},
        BadRig{"blend towards a missing bone",
               R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","blend":{"bone":"x","from":1,"to":0}}]})",
               R"(slots[0].blend.bone: no bone named "x")"},
        BadRig{"blend without a span",
               R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","blend":{"bone":"root","from":3,"to":3}}]})",
               R"(slots[0].blend: "from" and "to" are the same height)"},
        BadRig{"blend missing its end",
               R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","blend":{"bone":"root","from":3}}]})",
               R"(slots[0].blend: has no "to")"},
        BadRig{"skin of missing slot", R"({"bones":[{"name":"root"}],"skins":{"a":{"s":{}}}})",
               R"(skins."a"."s": no slot named "s")"},
        BadRig{"mesh attachment",
               R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":{"a":{"s":{"m":{"type":"mesh","width":1,"height":1}}}}})",
               R"(attachment kind "mesh" is not "region")"},
        BadRig{"no size",
               R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":{"a":{"s":{"m":{"width":1}}}}})",
               R"(skins."a"."s"."m": has no "height")"},
        BadRig{"times go back",
               R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
               R"(animations."a".bones."root".rotate[1].time: comes before the previous key's time)"},
        BadRig{"unknown curve",
               R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"scale":[{"time":0,"curve":"smooth"}]}}}}})",
               R"(scale[0].curve: is neither "linear", "stepped" nor four numbers)"},
        BadRig{"bezier running back in time",
               R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"curve":[1.5,0,0.5,1]}]}}}}})",
               "must lie within 0..1"},
        BadRig{"unknown timeline",
               R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"shear":[]}}}}})",
               "is not a bone timeline"}),
    [](const testing::TestParamInfo<BadRig>& param) {
        std::string n = param.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "parent after
        // child" becomes "parent_after_child". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(SkeletonData, MissingFileNamesThePath) {
    std::string error;
    Log::StartCapture();
    // There is no text to parse here, so the error has to name the path that was asked for.
    EXPECT_FALSE(SkeletonData::Load("no/such/rig.json", &error));
    Log::StopCapture();
    EXPECT_NE(error.find("no/such/rig.json"), std::string::npos) << error;
}

TEST(SkeletonData, MissingArtOnlyWarnsSoAnUnfinishedRigStillLoads) {
    Log::StartCapture();
    // The rig has no skins, so neither the slot's setup attachment nor the one named by the
    // animation key can be found. Both names must appear in the log, which shows that loading goes
    // on after the first warning.
    auto data = SkeletonData::Parse(
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"gone"}],
            "animations":{"a":{"slots":{"s":{"attachment":[{"time":0,"name":"gone too"}]}}}}})",
        "rig.json");
    const std::string logged = Log::StopCapture();
    ASSERT_TRUE(data);
    EXPECT_NE(logged.find("setup attachment \"gone\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("\"gone too\""), std::string::npos) << logged;
}

}  // namespace
}  // namespace pelloria
