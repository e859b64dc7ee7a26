#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "CharacterRig.h"
#include "PixelNear.h"
#include "character/MaskPlacement.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace pelloria::test {
namespace {

constexpr Rgba8 kGrey{128, 128, 128, 255};
const glm::vec4 kChannel[7] = {{}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

Rgba8 Scale(Rgba8 shade, glm::vec4 colour) {
    auto c = [](std::uint8_t v, float k) { return static_cast<std::uint8_t>(v * k + 0.5f); };
    return {c(shade.r, colour.r), c(shade.g, colour.g), c(shade.b, colour.b), shade.a};
}

TEST(MaskPlacement, MaskInAnotherPageLinesUpThroughThePlacementVectors) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);

    // Main page 8x8: the part is trimmed to 2x2 pixels at (1,2), sitting at (1,0) inside a 4x3
    // original. Mask page 16x16: the "_base" mask is trimmed to 1x2 at (10,5), sitting at (1,0)
    // of the same 4x3 original. So the part's left column has mask pixels, its right column none.
    Image mainPage(8, 8, {255, 0, 255, 255});
    for (int y = 2; y < 4; ++y)
        for (int x = 1; x < 3; ++x) mainPage.Set(x, y, kGrey);
    Image maskPage(16, 16, {0, 0, 255, 255});  // channel 5 everywhere a wrong lookup could land
    maskPage.Set(10, 5, {255, 0, 0, 255});     // channel 1
    maskPage.Set(10, 6, {0, 255, 0, 255});     // channel 3
    maskPage.Set(11, 5, {255, 0, 0, 255});     // beside the region: must not leak in
    maskPage.Set(11, 6, {255, 0, 0, 255});
    auto mainTexture = Texture::Create(mainPage);
    auto maskTexture = Texture::Create(maskPage);

    Sprite part;
    part.texture = mainTexture;
    part.x = 1, part.y = 2, part.width = 2, part.height = 2;
    part.offsetX = 1, part.offsetY = 0, part.originalWidth = 4, part.originalHeight = 3;
    part.UpdateUv();
    Sprite mask;
    mask.texture = maskTexture;
    mask.x = 10, mask.y = 5, mask.width = 1, mask.height = 2;
    mask.offsetX = 1, mask.offsetY = 0, mask.originalWidth = 4, mask.originalHeight = 3;
    mask.UpdateUv();

    const MaskPlacement placement = ComputeMaskPlacement(part, mask);
    EXPECT_EQ(placement.offset, glm::vec4(9, -3, 1, 1));
    EXPECT_EQ(placement.rect, glm::vec4(10.0f / 16, 11.0f / 16, 7.0f / 16, 5.0f / 16));

    auto material = Material::Create(CharacterMaterial::ColorVariation);
    ASSERT_TRUE(material.has_value());
    material->SetColor("_Color1", kChannel[1]);
    material->SetColor("_Color3", kChannel[3]);
    material->SetColor("_Color5", kChannel[5]);
    material->SetTexture("_Color1Tex", maskTexture);
    material->SetVector("_Color1TexAtlasOffset", placement.offset);
    material->SetVector("_Color1TexAtlasRect", placement.rect);
    material->SetFloat("_BaseColor", 1.0f);

    // The original box drawn 1:1 on a y-down pixel canvas.
    auto target = RenderTarget::Create(4, 3);
    ASSERT_NE(target, nullptr);
    renderer->BeginFrame(Gl().Width(), Gl().Height());
    PassDesc pass;
    pass.target = target.get();
    pass.projection = glm::ortho(0.0f, 4.0f, 3.0f, 0.0f, -1.0f, 1.0f);
    pass.clearColor = glm::vec4(0.0f);
    renderer->BeginPass(pass);
    renderer->DrawSprite(part, {0, 0, 4, 3}, glm::vec4(1.0f), &*material);
    renderer->EndPass();
    const std::optional<Image> image = target->ReadPixels();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(Near(image->At(1, 0), Scale(kGrey, kChannel[1])));
    EXPECT_TRUE(Near(image->At(1, 1), Scale(kGrey, kChannel[3])));
    EXPECT_TRUE(Near(image->At(2, 0), kGrey));
    EXPECT_TRUE(Near(image->At(2, 1), kGrey));
    EXPECT_TRUE(Near(image->At(0, 0), {0, 0, 0, 0})) << "trimmed-away pixels stay empty";
}

}  // namespace
}  // namespace pelloria::test
