#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "Golden.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"

namespace pelloria::test {
namespace {

// The game's rig drawn into a small picture: room for the largest size, a sixth of the rig's pixels,
// on a mid-blue ground so that multiply and grey read clearly.
class CharacterGolden : public testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 300;
    static constexpr float kLeft = -600, kRight = 600, kBottom = -100, kTop = 1700;

    void SetUp() override {
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        assets = CharacterAssets::Shared();
        ASSERT_TRUE(assets);
        renderer = Renderer::Create();
        ASSERT_TRUE(renderer);
    }

    Image Draw(TestCharacter& c) {
        c.figure->Advance(0);
        auto target = RenderTarget::Create(kWidth, kHeight);
        EXPECT_TRUE(target);
        if (!target) return {};
        renderer->BeginFrame(Gl().Width(), Gl().Height());
        PassDesc pass;
        pass.target = target.get();
        pass.projection = OrthoProjection(kLeft, kRight, kBottom, kTop);
        pass.clearColor = glm::vec4(0.45f, 0.6f, 0.8f, 1);
        renderer->BeginPass(pass);
        c.figure->Renderer().Draw(*renderer, c.skeleton(), glm::mat3(1.0f));
        renderer->EndPass();
        drawCalls = renderer->DrawCalls();
        std::optional<Image> image = target->ReadPixels();
        EXPECT_TRUE(image);
        if (!image) return {};
        image->ForceOpaque();
        return *image;
    }

    // An outfit of the game's parts, each with its default variation where it has one.
    static void Dress(Character& c, bool grey) {
        c.Reset(1, grey);
        for (int part : {106001, 107001, 108001, 109001, 112001, 125001, 104001}) {
            const auto* variations = ColorVariationManager::Instance().GetData(part);
            c.SetParts(part, variations ? variations->front()->ColorVariationId() : 0, grey);
        }
    }

    std::shared_ptr<const CharacterAssets> assets;
    std::unique_ptr<Renderer> renderer;
    int drawCalls = 0;
};

TEST_F(CharacterGolden, ResetCharacterShowsTheBareBody) {
    TestCharacter c(assets);
    EXPECT_TRUE(CompareWithGolden(Draw(c), "character_reset"));
}

TEST_F(CharacterGolden, DressedCharacterWearsItsVariations) {
    TestCharacter c(assets);
    Dress(*c, false);
    EXPECT_TRUE(CompareWithGolden(Draw(c), "character_dressed"));
}

TEST_F(CharacterGolden, GreyPreviewLeavesOnlyTheNewPartInColour) {
    TestCharacter c(assets);
    Dress(*c, true);
    c->SetParts(108002, 20800102, false);  // the newly obtained part, in colour
    EXPECT_TRUE(CompareWithGolden(Draw(c), "character_grey"));
}

TEST_F(CharacterGolden, MultiplyDecorationDarkensTheFace) {
    TestCharacter c(assets);
    c->Reset(2, false);
    c->SetParts(104002, 0, false);  // freckles, drawn with the multiply program
    c->SetParts(104003, 0, false);  // blush
    EXPECT_TRUE(CompareWithGolden(Draw(c), "character_multiply"));
}

TEST_F(CharacterGolden, SizesOneAndFive) {
    for (int level : {1, 5}) {
        TestCharacter c(assets);
        Dress(*c, false);
        c->SetSizeLevel(level);
        EXPECT_TRUE(CompareWithGolden(Draw(c), "character_size" + std::to_string(level))) << level;
    }
}

TEST_F(CharacterGolden, FlippedFigureIsTheMirrorImage) {
    TestCharacter c(assets);
    Dress(*c, false);
    c.figure->State().SetAnimation(Character::BodyTrack, Character::EquipAnimationB, false);  // one arm up
    c.figure->Advance(0.4f);
    const Image posed = Draw(c);
    c->Flip();
    const Image flipped = Draw(c);
    EXPECT_TRUE(CompareWithGolden(flipped, "character_flipped"));
    // The picture is framed symmetrically, so mirroring it back gives the unflipped figure.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 a = posed.At(x, y), b = flipped.At(kWidth - 1 - x, y);
            if (std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8) ++differing;
        }
    }
    EXPECT_LT(differing, kWidth * kHeight / 100) << "mirrored pixels that differ";
}

}  // namespace
}  // namespace pelloria::test
