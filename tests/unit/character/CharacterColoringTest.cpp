/*
 * Checks which material each slot of a dressed character gets and which colours, grey value and
 * mask textures are set on it. The tests put parts on a TestCharacter, call the colour setters
 * before or after that, and read the slot's override material back by name. Expected mask
 * placements are computed from the same sprites the renderer holds, so they follow the packing of
 * the atlas. The last test needs no figure: it loads the tables and asks ColorVariationManager
 * what a fresh save owns.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "TempDir.h"
#include "character/MaskPlacement.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Material.h"
#include "save/SaveSettings.h"

namespace pelloria::test {
namespace {

// The parse result is dereferenced unchecked, so the text must be a readable colour without its
// number sign: FF0000 is parsed as "#FF0000".
Color Hex(const char* text) { return *ParseHtmlColor(std::string("#") + text); }

// One row of the parameterised test. The text in what becomes the end of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct MaterialCase {
    const char* what;
    int part, variation;
    bool grey;
    const char* slot;
    std::string_view program;
    std::optional<float> grayScale;  // none: not set at all
};

class CharacterMaterialChoice : public testing::TestWithParam<MaterialCase> {};

TEST_P(CharacterMaterialChoice, FollowsTheFlagsOfThePartAndItsVariation) {
    const MaterialCase& m = GetParam();
    TestCharacter c;
    c->SetParts(m.part, m.variation, m.grey);
    const CharacterMaterial* material = c.MaterialOf(m.slot);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ProgramName(), m.program);
    // Both sides are optionals, and an empty one equals only another empty one. The multiply row
    // therefore demands that _GrayScale was never set; a stored 0 would fail it.
    EXPECT_EQ(material->GetFloat("_GrayScale"), m.grayScale);
    // The sprite is found through the region of the attachment now in the slot. The material has
    // to sample the texture that sprite is packed in, or the picture would be cut from the wrong
    // page.
    const Sprite* page = c.figure->Renderer().FindSprite(c.skeleton().FindSlot(m.slot)->Attachment()->region);
    EXPECT_EQ(material->MainTexture(), page->texture);
}

// The grey flag alone moves _GrayScale from 0 to 1 and leaves the program as it was, as plain and
// plain_grey show. The variation_grey row looks at a sleeve instead of the body piece, so it also
// proves that the variation reaches the part's other slots.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterMaterialChoice,
    testing::Values(
        MaterialCase{"plain", 1002, 0, false, "body_top", CharacterMaterial::GrayScalable, 0.0f},
        MaterialCase{"plain_grey", 1002, 0, true, "body_top", CharacterMaterial::GrayScalable, 1.0f},
        MaterialCase{"variation", 1001, 5001, false, "body_top", CharacterMaterial::ColorVariation, 0.0f},
        MaterialCase{"variation_grey", 1001, 5001, true, "arm_r_top", CharacterMaterial::ColorVariation, 1.0f},
        // Brows, moustaches and hair always take the channel colours...
        MaterialCase{"brow", 2101, 0, false, "brow", CharacterMaterial::ColorVariation, 0.0f},
        MaterialCase{"hair_back", 2301, 0, true, "hair_back", CharacterMaterial::ColorVariation, 1.0f},
        // ...except in an NPC's own slot.
        MaterialCase{"npc_brow", 2801, 0, false, "brow_npc", CharacterMaterial::GrayScalable, 0.0f},
        // Multiply decorations take nothing, not even grey.
        MaterialCase{"multiply", 2604, 0, true, "deco", CharacterMaterial::MultiplyDeco, std::nullopt}),
    [](const testing::TestParamInfo<MaterialCase>& p) { return std::string(p.param.what); });

// Channel 1 takes the image with the "_base" ending and channel 2 the one with "_sub". A slot
// without a mask must have no texture set for that channel.
TEST(CharacterColoring, MasksAreLinedUpWithTheirImage) {
    struct Case {
        int part, variation;
        const char* slot;
        bool base, sub;
    };
    const Case cases[] = {
        {1001, 5001, "body_top", true, false},  // "_base" only: channel 1 mask, no channel 2
        {2201, 0, "hair_front", true, true},
        {1101, 5201, "body_outer", true, true},
        {1001, 5001, "arm_l_top", false, false},  // sleeves have no masks
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slot);
        // Each case needs a fresh character: the outer of the third case would otherwise still be
        // worn and hide the sleeve the fourth one looks at.
        TestCharacter c;
        c->SetParts(k.part, k.variation, false);
        const CharacterMaterial* m = c.MaterialOf(k.slot);
        ASSERT_TRUE(m);
        // The mask names are built from the picture shown in the slot, so "top_1" leads to
        // "top_1_base".
        const std::string image = c.Shown(k.slot);
        const SkeletonRenderer& r = c.figure->Renderer();
        EXPECT_EQ(m->HasTexture("_Color1Tex"), k.base);
        // _BaseColor is 1 with a channel 1 mask and not set at all without one, which is why the
        // other branch is an empty optional and not 0.
        EXPECT_EQ(m->GetFloat("_BaseColor"), k.base ? std::optional<float>(1.0f) : std::nullopt);
        EXPECT_EQ(m->HasTexture("_Color2Tex"), k.sub);
        if (k.base) {
            // The sprites are dereferenced unchecked, which holds because this branch runs only
            // for cases whose mask image exists.
            const MaskPlacement p = ComputeMaskPlacement(*r.FindSprite(image), *r.FindSprite(image + "_base"));
            EXPECT_EQ(m->GetVector("_Color1TexAtlasOffset"), p.offset);
            EXPECT_EQ(m->GetVector("_Color1TexAtlasRect"), p.rect);
            EXPECT_EQ(m->GetTexture("_Color1Tex"), r.FindSprite(image + "_base")->texture);
        }
        if (k.sub) {
            const MaskPlacement p = ComputeMaskPlacement(*r.FindSprite(image), *r.FindSprite(image + "_sub"));
            EXPECT_EQ(m->GetVector("_Color2TexAtlasOffset"), p.offset);
            EXPECT_EQ(m->GetVector("_Color2TexAtlasRect"), p.rect);
        }
    }
}

TEST(CharacterColoring, TrimmedMaskGetsItsOwnPlacement) {
    // top_1_base is packed trimmed by (2, 3) on each side; its offset must say so.
    TestCharacter c;
    c->SetParts(1001, 5001, false);
    const glm::vec4 offset = *c.MaterialOf("body_top")->GetVector("_Color1TexAtlasOffset");
    const Sprite& main = *c.figure->Renderer().FindSprite("top_1");
    const Sprite& mask = *c.figure->Renderer().FindSprite("top_1_base");
    // Trimming moved the packed left edge in by 2, so taking 2 off gives where the full mask would
    // begin. With main.x at 10 and mask.x at 52 the offset is (52 - 2) - 10 = 40.
    EXPECT_FLOAT_EQ(offset.x, static_cast<float>((mask.x - 2) - main.x));
    // The vertical offset is taken the other way round, main minus mask. The two 26s cancel,
    // leaving main.y - mask.y + 3: with main.y at 5 and mask.y at 40 that is -32.
    EXPECT_FLOAT_EQ(offset.y, static_cast<float>((main.y + 26) - (mask.y + 26 - 3)));
}

// GetColor gives an empty optional for a channel that was never set. A bad text that ended up as
// black would still be a value and fail the last three checks.
TEST(CharacterColoring, VariationSetsOnlyTheChannelsItsTextsGive) {
    TestCharacter c;
    c->SetParts(1001, 5001, false);  // FF0000, 00FF00, 0000FF, "", "zz", ""
    const CharacterMaterial* m = c.MaterialOf("body_top");
    EXPECT_EQ(m->GetColor("_Color1"), Hex("FF0000"));
    EXPECT_EQ(m->GetColor("_Color2"), Hex("00FF00"));
    EXPECT_EQ(m->GetColor("_Color3"), Hex("0000FF"));
    EXPECT_FALSE(m->GetColor("_Color4"));  // empty: the program's default
    EXPECT_FALSE(m->GetColor("_Color5"));  // does not parse
    EXPECT_FALSE(m->GetColor("_Color6"));
}

TEST(CharacterColoring, BrowColourWinsOverChannelOneOfAVariation) {
    TestCharacter c;
    c->SetBrowColor({0.2f, 0.2f, 0.2f, 1});  // no brow worn yet: only stored
    // A slot with nothing in it has no override material, so the colour has to be kept by the
    // character until a brow is put on.
    EXPECT_EQ(c.MaterialOf("brow"), nullptr);
    c->SetParts(2101, 5401, false);  // variation AABBCC, DDEEFF
    const CharacterMaterial* m = c.MaterialOf("brow");
    // Channel 1 shows the stored brow colour and not the variation's AABBCC, while channel 2,
    // which the brow colour does not touch, keeps DDEEFF.
    EXPECT_EQ(m->GetColor("_Color1"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(m->GetColor("_Color2"), Hex("DDEEFF"));
}

// The two hair colours are set before the hair is worn, so SetParts must bring them in over the
// variation's first two channels. Channels 3 and 6 stand for the part of the variation that has to
// survive.
TEST(CharacterColoring, HairColoursReplaceChannelsOneAndTwoAndTheVariationKeepsTheRest) {
    TestCharacter c;
    c->SetHairColor(Hex("AA0000"), Hex("00AA00"));
    c->SetParts(2201, 5101, false);
    const CharacterMaterial* m = c.MaterialOf("hair_front");
    EXPECT_EQ(m->GetColor("_Color1"), Hex("AA0000"));
    EXPECT_EQ(m->GetColor("_Color2"), Hex("00AA00"));
    EXPECT_EQ(m->GetColor("_Color3"), Hex("333333"));
    EXPECT_EQ(m->GetColor("_Color6"), Hex("666666"));
}

TEST(CharacterColoring, ChannelSettersChangeTheExistingMaterialsOnly) {
    TestCharacter c;
    c->SetParts(2201, 0, false);
    c->SetParts(2301, 0, false);
    c->SetParts(2501, 0, false);
    const CharacterMaterial* front = c.MaterialOf("hair_front");
    // SetParts has already marked the character dirty. Saving clears the flag, so the check after
    // the setters proves that they set it themselves.
    c->Save(1, Image(1, 1));
    c->SetHairColor(Hex("010203"), Hex("040506"));
    c->SetMustacheColor(Hex("070809"));
    EXPECT_TRUE(c->IsDirty());
    EXPECT_EQ(c.MaterialOf("hair_front"), front);  // the same material, not a new one
    // One SetHairColor call has to reach both hair slots, although front and back are separate
    // parts.
    for (const char* slot : {"hair_front", "hair_back"}) {
        EXPECT_EQ(c.MaterialOf(slot)->GetColor("_Color1"), Hex("010203")) << slot;
        EXPECT_EQ(c.MaterialOf(slot)->GetColor("_Color2"), Hex("040506")) << slot;
    }
    EXPECT_EQ(c.MaterialOf("mustache")->GetColor("_Color1"), Hex("070809"));
}

TEST(CharacterColoring, SkinColourTintsEveryBodyAttachment) {
    TestCharacter c;
    // The second argument is the grey flag and ends up as _GrayScale 1 on each body material.
    c->SetSkinColor(Hex("C08060"), true);
    int tinted = 0;
    // The entries of the "character" skin are the body's own pictures. Each carries its slot
    // index, which is the key the renderer keeps override materials under.
    for (const Skin::Entry& e : c.skeleton().Data().FindSkin("character")->Entries()) {
        const CharacterMaterial* m = c.figure->Renderer().OverrideMaterial(e.slotIndex);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ProgramName(), CharacterMaterial::GrayScalable);
        EXPECT_EQ(m->GetColor("_Color"), Hex("C08060"));
        EXPECT_EQ(m->GetFloat("_GrayScale"), 1.0f);
        ++tinted;
    }
    // Without the count, a skin with no entries would run the loop zero times and pass.
    EXPECT_EQ(tinted, 6);
    EXPECT_TRUE(c->IsDirty());
}

// Build turns the character's description of a material into one the renderer can draw with, and
// gives an empty optional on failure. The brow colour, set while no brow was worn, must still
// arrive in the built channel 1.
TEST(CharacterColoring, BuiltMaterialCarriesTheValuesTheProgramKnows) {
    TestCharacter c;
    c->SetParts(2604, 0, false);  // multiply
    c->SetBrowColor(Hex("112233"));
    c->SetParts(2101, 5401, true);
    const std::optional<Material> brow = c.MaterialOf("brow")->Build();
    ASSERT_TRUE(brow);
    EXPECT_EQ(brow->GetProgram().Name(), "Pelloria/ColorVariation");
    EXPECT_EQ(brow->GetColor("_Color1"), glm::vec4(Hex("112233").r, Hex("112233").g, Hex("112233").b, 1));
    EXPECT_EQ(brow->GetFloat("_GrayScale"), 1.0f);
    const std::optional<Material> deco = c.MaterialOf("deco")->Build();
    ASSERT_TRUE(deco);
    EXPECT_EQ(deco->Blend(), BlendMode::Multiply);
}

// A part's variations come back as a list in table order, and a part that has none gives a null
// pointer, not an empty list.
TEST(ColorVariationManager, GroupsVariationsByPartInTableOrderAndKnowsWhatIsOwned) {
    LoadCharacterTables();
    ColorVariationManager& m = ColorVariationManager::Instance();
    const auto* top = m.GetData(1001);
    ASSERT_TRUE(top);
    // The size is asserted first because the next lines index the list up to 2.
    ASSERT_EQ(top->size(), 3u);
    EXPECT_EQ((*top)[0]->ColorVariationId(), 5001);
    EXPECT_EQ((*top)[2]->ColorVariationId(), 10001001);
    EXPECT_EQ(m.GetData(1002), nullptr);

    // Declared before the preferences and the save, so it is destroyed after them and the
    // directory outlives both.
    TempDir dir;
    auto prefs = Preferences::Open(dir.Path());
    ASSERT_TRUE(prefs);
    auto settings = SaveSettings::Load();
    ASSERT_TRUE(settings);
    SaveData save(*prefs, dir.Path(), *settings);
    save.Load();
    const ColorVariationData& first = *ColorVariationData::Find(5001);
    const ColorVariationData& second = *ColorVariationData::Find(5002);
    const ColorVariationData& sold = *ColorVariationData::Find(5301);  // first variation of a boutique part
    // The first variation of an ordinary part counts as owned on a fresh save and the second does
    // not. For a boutique part even the first has to be obtained.
    EXPECT_TRUE(m.HasColor(first));
    EXPECT_FALSE(m.HasColor(second));
    EXPECT_FALSE(m.HasColor(sold));
    // HasColor receives only the row, yet its answer must change here, so ownership is looked up
    // at each call and not fixed when the tables load.
    save.ObtainVariationColor(5002);
    save.ObtainVariationColor(5301);
    EXPECT_TRUE(m.HasColor(second));
    EXPECT_TRUE(m.HasColor(sold));
}

}  // namespace
}  // namespace pelloria::test
