/*
 * Checks that render targets can be drawn into, read back, shown as textures and recycled. Figures
 * are drawn with the RenderTest helpers, where BeginTarget() opens a pass and EndAndRead() closes
 * it and returns the pixels. Pixel rows with different contents expose a picture that comes out
 * upside down.
 */
#include "RenderTestSupport.h"

namespace pelloria {
namespace {

TEST_F(RenderTest, TargetTextureShownAgainIsUprightWithCleanEdges) {
    // A character drawn into a target over transparency, then shown in the interface over white,
    // must look as if drawn over white directly: upright, and half-covered pixels not darkened.
    auto figure = RenderTarget::Create(2, 2);
    BeginTarget(*figure);
    // Half-transparent red on the top row, opaque blue on the bottom row.
    auto top = Quad(0, 0, 2, 1, {1, 0, 0, 0.5f});
    auto bottom = Quad(0, 1, 2, 2, {0, 0, 1, 1});
    renderer->DrawQuad(top, nullptr, nullptr);
    renderer->DrawQuad(bottom, nullptr, nullptr);
    const Image figurePixels = EndAndRead(*figure);
    EXPECT_TRUE(Near(figurePixels.At(0, 0), {255, 0, 0, 128})) << "read back as straight alpha";
    EXPECT_TRUE(Near(figurePixels.At(0, 1), {0, 0, 255, 255}));

    auto texturePixels = figure->ColorTexture()->ReadPixels();
    ASSERT_TRUE(texturePixels.has_value());
    EXPECT_EQ(*texturePixels, figurePixels) << "the texture reads back like its target";

    auto screen = RenderTarget::Create(2, 2);
    BeginTarget(*screen, glm::vec4(1.0f));
    const Sprite shown = Sprite::FromTexture(figure->ColorTexture());
    renderer->DrawSprite(shown, {0, 0, 2, 2}, glm::vec4(1.0f));
    const Image image = EndAndRead(*screen);
    // Half red over white is (1, 0.5, 0.5). Applying alpha twice would darken red to 0.5 * 0.5 +
    // 0.5 = 0.75, about 191.
    EXPECT_TRUE(Near(image.At(1, 0), {255, 128, 128, 255}));
    EXPECT_TRUE(Near(image.At(1, 1), {0, 0, 255, 255}));
}

TEST_F(RenderTest, TemporaryTargetsAreReusedClearedAndSized) {
    auto first = RenderTarget::Obtain(6, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 6);
    EXPECT_EQ(first->Height(), 4);
    // Filled with white, so that the check for cleared pixels after reuse means something.
    BeginTarget(*first, {1, 1, 1, 1});
    renderer->EndPass();
    // Kept only for comparing addresses, since ownership moves away on the next line.
    RenderTarget* const address = first.get();
    RenderTarget::Release(std::move(first));

    auto other = RenderTarget::Obtain(5, 4);
    EXPECT_NE(other.get(), address) << "another size is another target";
    auto again = RenderTarget::Obtain(6, 4);
    EXPECT_EQ(again.get(), address) << "the released target is reused";
    auto pixels = again->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->At(2, 2), Rgba8{}) << "and handed out cleared";

    // A target without area cannot be made, and releasing null is allowed.
    EXPECT_EQ(RenderTarget::Create(0, 10), nullptr);
    RenderTarget::Release(nullptr);
}

TEST_F(RenderTest, ThumbnailDecodedFromPngShowsAsAWholeSprite) {
    Image picture(3, 2, {0, 255, 0, 255});
    // One red corner in a green picture reveals a flip or a mirroring.
    picture.Set(0, 0, {255, 0, 0, 255});
    auto decoded = Image::DecodePng(picture.EncodePng());
    ASSERT_TRUE(decoded.has_value());
    auto texture = Texture::Create(*decoded, "thumbnail");
    const Sprite sprite = Sprite::FromTexture(texture);
    EXPECT_EQ(sprite.originalWidth, 3);
    EXPECT_EQ(sprite.originalHeight, 2);
    EXPECT_EQ(sprite.pivot, glm::vec2(0.5f, 0.5f));
    auto target = RenderTarget::Create(3, 2);
    BeginTarget(*target);
    renderer->DrawSprite(sprite, {0, 0, 3, 2}, glm::vec4(1.0f));
    // Compared exactly, without Near(): opaque colours drawn 1:1 must survive unchanged.
    EXPECT_EQ(EndAndRead(*target), picture);
}

}  // namespace
}  // namespace pelloria
