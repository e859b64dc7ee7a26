#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "CharacterRig.h"
#include "character/Parts.h"

namespace pelloria::test {
namespace {

using Slots = std::map<std::string, std::string>;  // slot -> attachment ("" = empty)

// What Showing() lists for a character wearing nothing, and so the baseline for the whole-figure
// comparisons.
const std::vector<std::string> kBareBody = {"leg_l=body_leg_l", "leg_r=body_leg_r", "body=body_torso",
                                            "arm_l=body_arm_l", "arm_r=body_arm_r", "head=body_head"};

// The extras go after the body entries, but the order is of no account because SameSet sorts. One
// extra such as "eye=eye_1" gives a list of seven.
std::vector<std::string> WithBody(std::vector<std::string> extra) {
    std::vector<std::string> all = kBareBody;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// Takes copies so that sorting leaves the caller's lists alone. Duplicates count: a slot listed
// twice, a stray one or a missing one makes the sets differ.
bool SameSet(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TEST(CharacterParts, SlotNamesCoverEverySubTypeAndCategoriesListThemInOrder) {
    EXPECT_EQ(Parts::SlotName(PartsSubType::HairDeco), "acce_hair_deco");
    EXPECT_EQ(Parts::SlotName(PartsSubType::HandObject), "hand_object");
    int listed = 0;
    for (const auto& subs : PartsSubTypes::SubTypes) listed += static_cast<int>(subs.size());
    // The total alone would also fit one sub type listed twice and another left out; the tests
    // below rely on the order within a category as well.
    EXPECT_EQ(listed, kPartsSubTypeCount);  // every sub type sits under exactly one category
    EXPECT_EQ(PartsSubTypes::SubTypes[static_cast<int>(PartsMainType::Head)][3], PartsSubType::HairDeco);
}

// A part worn without a variation and exactly the entries it adds to the bare body.
struct Wear {
    int partId;
    std::vector<std::string> fills;  // "slot=attachment"
};

class CharacterNaming : public testing::TestWithParam<Wear> {};

TEST_P(CharacterNaming, PartFillsItsSlotsAndTakingItOffClearsThem) {
    TestCharacter c;
    c->SetParts(GetParam().partId, 0, false);
    // Comparing the whole figure also catches a part that fills a slot it should leave empty,
    // which looking up only its own slots would miss.
    EXPECT_TRUE(SameSet(c.Showing(), WithBody(GetParam().fills))) << testing::PrintToString(c.Showing());
    EXPECT_TRUE(c->IsDirty());
    // Not checked for null, so the ids in the table below must exist in the loaded part rows.
    const PartsData* row = PartsData::Find(GetParam().partId);
    if (row->PartsSubType() == PartsSubType::Deco) return;  // decorations come off through ResetFaceDeco
    c->ResetParts(static_cast<int>(row->PartsSubType()));
    EXPECT_TRUE(SameSet(c.Showing(), kBareBody)) << testing::PrintToString(c.Showing());
    // An id of 0 means that nothing of this sub type is worn.
    EXPECT_EQ(c->GetPartsId(row->PartsSubType()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CharacterNaming,
    testing::Values(Wear{1001, {"body_top=top_1", "arm_l_top=top_1_arm_l", "arm_r_top=top_1_arm_r"}},
                    Wear{1002, {"body_top=top_2"}},  // a top without sleeve images leaves the arm slots empty
                    Wear{1101, {"body_outer=outer_1", "arm_l_outer=outer_1_arm_l", "arm_r_outer=outer_1_arm_r"}},
                    Wear{1201, {"body_onepiece=onepiece_1", "onepiece_skirt=onepiece_1_skirt",
                                "arm_l_onepiece=onepiece_1_arm_l", "arm_r_onepiece=onepiece_1_arm_r"}},
                    Wear{1301, {"body_pants=pants_1", "leg_l_pants=pants_1_leg_l", "leg_r_pants=pants_1_leg_r"}},
                    Wear{1401, {"arm_l_glove=glove_1_l", "arm_r_glove=glove_1_r"}},
                    Wear{1501, {"leg_l_sock=sock_1_l", "leg_r_sock=sock_1_r"}},
                    Wear{1601, {"cloak=cloak_1", "cloak_front=cloak_1_front"}},  // the back and its front piece
                    Wear{2001, {"eye=eye_1"}}, Wear{2201, {"hair_front=hair_1"}},
                    Wear{2601, {"deco=freckles_1"}}),
    [](const testing::TestParamInfo<Wear>& p) { return std::to_string(p.param.partId); });

// The outer goes on between the one-piece and the top, which covers both orders: sleeves already
// showing must be cleared, and sleeves of a part put on later must not appear.
TEST(CharacterParts, OuterHidesTheSleevesBeneathAndGivesThemBackWhenTakenOff) {
    TestCharacter c;
    c->SetParts(1201, 0, false);  // one-piece
    c->SetParts(1101, 0, false);  // outer over it
    c->SetParts(1001, 5001, false);  // a top put on under the outer shows only its body piece
    EXPECT_EQ(c.Shown("body_top"), "top_1");
    for (const char* slot : {"arm_l_top", "arm_r_top", "arm_l_onepiece", "arm_r_onepiece"}) EXPECT_EQ(c.Shown(slot), "") << slot;

    // Nothing is put on again here, so the sleeves have to be rebuilt from the parts the character
    // still records as worn.
    c->ResetParts(static_cast<int>(PartsSubType::Outer));
    EXPECT_EQ(c.Shown("arm_l_top"), "top_1_arm_l");
    EXPECT_EQ(c.Shown("arm_r_top"), "top_1_arm_r");
    EXPECT_EQ(c.Shown("arm_l_onepiece"), "onepiece_1_arm_l");
    EXPECT_EQ(c.Shown("arm_l_outer"), "");
    // The sleeves come back in the top's own variation.
    const CharacterMaterial* sleeve = c.MaterialOf("arm_l_top");
    // Stops before the null pointer would be used, should the sleeve have come back without a
    // material.
    ASSERT_TRUE(sleeve);
    EXPECT_EQ(sleeve->ProgramName(), CharacterMaterial::ColorVariation);
    // Channel 1 of variation 5001 is FF0000, hence pure red.
    EXPECT_EQ(sleeve->GetColor("_Color1"), (Color{1, 0, 0, 1}));
}

// Part 1102 has only a body picture. The sleeves beneath must go because an outer is worn, not
// because its own sleeves take their place.
TEST(CharacterParts, OuterWithoutSleevesStillClearsTheSleevesBeneath) {
    TestCharacter c;
    c->SetParts(1001, 0, false);
    c->SetParts(1201, 0, false);
    c->SetParts(1102, 0, false);
    EXPECT_EQ(c.Shown("body_outer"), "outer_2");
    for (const char* slot : {"arm_l_top", "arm_r_top", "arm_l_onepiece", "arm_r_onepiece", "arm_l_outer"}) {
        EXPECT_EQ(c.Shown(slot), "") << slot;
    }
}

TEST(CharacterParts, SleevesAreNotRestoredInAnotherPartsVariation) {
    // colorIds keeps the variation of the top worn before (5001 belongs to 1001) when a plain top
    // (1003, same art) replaces it; the sleeves the outer gives back must not wear 1001's colours.
    TestCharacter c;
    c->SetParts(1001, 5001, false);
    c->SetParts(1003, 0, false);
    // The stale id is the condition this test depends on; without it the material checks below
    // would prove nothing.
    EXPECT_EQ(c->GetColorId(PartsSubType::Top), 5001);
    // Putting the outer on and taking it off forces the sleeves to be restored, the step that must
    // compare the recorded variation with the part now worn.
    c->SetParts(1101, 0, false);
    c->ResetParts(static_cast<int>(PartsSubType::Outer));
    EXPECT_EQ(c.Shown("arm_l_top"), "top_1_arm_l");
    EXPECT_EQ(c.MaterialOf("arm_l_top")->ProgramName(), CharacterMaterial::GrayScalable);
    EXPECT_EQ(c.MaterialOf("body_top")->ProgramName(), CharacterMaterial::GrayScalable);
}

TEST(CharacterParts, FaceDecorationsOfDifferentTypesAreWornTogether) {
    TestCharacter c;
    c->SetParts(2601, 0, false);  // freckles in "deco"
    c->SetParts(2603, 0, false);  // tear in "deco_tear"
    // Decorations are recorded by their type and not by the slot they fill, so two of different
    // types keep separate entries.
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Freckles), 2601);
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Tear), 2603);
    EXPECT_EQ(c.Shown("deco"), "freckles_1");
    EXPECT_EQ(c.Shown("deco_tear"), "tear_1");
    EXPECT_TRUE(std::ranges::empty(c->EquippedParts()));  // decorations never count as parts

    // A second one of the same type replaces the first in the record, but on screen only where it
    // shares the slot: freckles_2 lives in "deco_b", so freckles_1 stays visible.
    c->SetParts(2602, 0, false);
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Freckles), 2602);
    EXPECT_EQ(c.Shown("deco"), "freckles_1");
    EXPECT_EQ(c.Shown("deco_b"), "freckles_2");
    c->SetParts(2604, 0, false);  // the face mark shares "deco" and replaces the freckles there
    EXPECT_EQ(c.Shown("deco"), "mark_1");

    // By now the record and the screen disagree: freckles_2 is recorded, while "deco" shows the
    // mark. The reset must therefore empty all three slots and the record alike.
    c->ResetAllFaceDeco();
    for (const char* slot : {"deco", "deco_b", "deco_tear"}) EXPECT_EQ(c.Shown(slot), "") << slot;
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Tear), 0);
}

TEST(CharacterParts, ResetFaceDecoReturnsWhatWasWornAndNothingChangesWhenNoneWas) {
    TestCharacter c;
    // With nothing worn the answer is 0 and the dirty flag stays as it was, so a reset without
    // effect never asks for a save.
    EXPECT_EQ(c->ResetFaceDeco(FaceDecoType::Tear), 0);
    EXPECT_FALSE(c->IsDirty());
    c->SetParts(2603, 0, false);
    c->Save(1, Image(1, 1));  // no store: still clears the dirty flag
    // Returns the id of the decoration it removed.
    EXPECT_EQ(c->ResetFaceDeco(FaceDecoType::Tear), 2603);
    EXPECT_TRUE(c->IsDirty());
    EXPECT_EQ(c.Shown("deco_tear"), "");
}

TEST(CharacterParts, AVariationOnceRecordedStaysWhenAPlainPartReplacesIt) {
    struct Step {
        int part, variation;
        int expectedColorId;
    };
    const Step steps[] = {
        {1001, 5001, 5001},
        {1002, 0, 5001},     // no variation: the earlier entry stays
        {1001, 999999, 5001},  // no such variation row: counts as none
        {1001, 5002, 5002},
    };
    // One character goes through all the steps, since each expected id depends on what the step
    // before left behind: 5001 survives the plain part and the unknown variation, and only 5002
    // replaces it.
    TestCharacter c;
    for (const Step& s : steps) {
        c->SetParts(s.part, s.variation, false);
        EXPECT_EQ(c->GetColorId(PartsSubType::Top), s.expectedColorId) << s.part << "/" << s.variation;
        EXPECT_EQ(c->GetPartsId(PartsSubType::Top), s.part);
    }
}

TEST(CharacterParts, ResetLeavesOnlyTheBareBody) {
    TestCharacter c;
    c->SetParts(1001, 5001, false);
    c->SetParts(2001, 0, false);
    c->SetParts(2603, 0, false);
    c->SetSizeLevel(5);
    // Set 0 gives no face, so only the body remains. The size and the decoration were changed
    // above so that their return to the defaults can be seen.
    c->Reset(0, false);
    EXPECT_TRUE(SameSet(c.Showing(), kBareBody)) << testing::PrintToString(c.Showing());
    EXPECT_EQ(c.skeleton().GetSkin()->Name(), "character");
    // Reset clears the flag last of all as far as a caller can tell: a figure just reset has
    // nothing to save, although it was dirty before.
    EXPECT_FALSE(c->IsDirty());
    EXPECT_EQ(c->SizeLevel(), 2);
    EXPECT_FLOAT_EQ(c.skeleton().FindBone("root")->Pose().scaleX, 1);  // a reset figure shows level 2
    EXPECT_TRUE(std::ranges::empty(c->EquippedParts()));
    EXPECT_TRUE(std::ranges::empty(c->EquippedColors()));
    EXPECT_EQ(c->GetFaceDecoId(FaceDecoType::Tear), 0);
    EXPECT_EQ(c->SkinColor(), (Color{1, 0.9f, 0.83f, 1}));
    EXPECT_EQ(c->HairColorB(), (Color{0.33f, 0.25f, 0.22f, 1}));
    EXPECT_EQ(c->MustacheColor(), (Color{0.55f, 0.47f, 0.42f, 1}));
}

TEST(CharacterParts, ResetWithASetWearsTheSetsFaceAndColours) {
    TestCharacter c;
    c->Reset(1, false);
    // Copied into a vector because EquippedParts gives a range, which cannot be compared with a
    // list directly.
    std::vector<int> worn(c->EquippedParts().begin(), c->EquippedParts().end());
    EXPECT_EQ(worn, (std::vector<int>{2001, 2101, 2401}));  // eye, brow, mouth, in sub type order
    EXPECT_EQ(c->SkinColor(), *ParseHtmlColor("#C08060"));
    EXPECT_EQ(c->HairColorA(), *ParseHtmlColor("#112233"));
    EXPECT_EQ(c->BrowColor(), *ParseHtmlColor("#333333"));
    // The set's brow colour must be on the material too, not only in the character's own field.
    EXPECT_EQ(c.MaterialOf("brow")->GetColor("_Color1"), *ParseHtmlColor("#333333"));
    EXPECT_FALSE(c->IsDirty());
}

TEST(CharacterParts, UnreadableSetColoursKeepThePreviousOnesAndTheBodyStays) {
    TestCharacter c;
    // These colours differ from the defaults, so the checks can tell a kept colour from one that
    // fell back.
    c->SetSkinColor({0.5f, 0.4f, 0.3f, 1}, false);
    c->SetHairColor({0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1});
    c->Reset(2, false);  // skin "nothex", hair B "zz"
    // An unreadable skin text leaves the skin as it was, and the body is still tinted with it
    // below.
    EXPECT_EQ(c->SkinColor(), (Color{0.5f, 0.4f, 0.3f, 1}));
    EXPECT_EQ(c->HairColorA(), (Color{0.1f, 0.1f, 0.1f, 1}));  // hair changes only when both parse
    EXPECT_EQ(c.Shown("body"), "body_torso");
    EXPECT_EQ(c.MaterialOf("body")->GetColor("_Color"), (Color{0.5f, 0.4f, 0.3f, 1}));
    // The bad colours do not stop the rest of the set: its eye is worn.
    EXPECT_EQ(c.Shown("eye"), "eye_2");
}

TEST(CharacterParts, UnknownPartsAndSubTypesChangeNothing) {
    TestCharacter c;
    // The unknown part is reported in the log, so it is captured to check that the message names
    // the id.
    Log::StartCapture();
    c->SetParts(424242, 0, false);
    // A number outside the sub types has to be ignored without touching a slot or the dirty flag.
    c->ResetParts(99);
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("424242"), std::string::npos);
    EXPECT_FALSE(c->IsDirty());
    EXPECT_TRUE(SameSet(c.Showing(), kBareBody));
}

}  // namespace
}  // namespace pelloria::test
