#include <gtest/gtest.h>

#include <set>

#include "Golden.h"
#include "RenderTestSupport.h"
#include "platform/render/SpriteMesh.h"

namespace pelloria {
namespace {

// A sprite on a 16x16 page without a texture: the mesh only needs the numbers.
Sprite Bordered(int x, int y, int w, int h, glm::vec4 border) {
    Sprite s;
    s.x = x, s.y = y, s.width = w, s.height = h;
    s.originalWidth = w, s.originalHeight = h;
    s.border = border;
    s.uv0 = {x / 16.0f, y / 16.0f};
    s.uv1 = {(x + w) / 16.0f, (y + h) / 16.0f};
    return s;
}

std::set<float> Xs(const std::vector<Vertex>& v) {
    std::set<float> out;
    for (const auto& p : v) out.insert(p.position.x);
    return out;
}
std::set<float> Ys(const std::vector<Vertex>& v) {
    std::set<float> out;
    for (const auto& p : v) out.insert(p.position.y);
    return out;
}
std::set<float> Us(const std::vector<Vertex>& v) {
    std::set<float> out;
    for (const auto& p : v) out.insert(p.uv.x);
    return out;
}

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    struct Case {
        const char* what;
        CornerRect rect;
        float scale;
        std::set<float> xs, ys;
    };
    const Sprite s = Bordered(0, 0, 8, 8, {2, 2, 3, 1});
    const Case cases[] = {
        {"y-down rect", {0, 0, 20, 10}, 1, {0, 2, 18, 20}, {0, 3, 9, 10}},
        {"y-up rect", {0, 10, 20, 0}, 1, {0, 2, 18, 20}, {0, 1, 7, 10}},
        {"borders scaled", {0, 0, 20, 10}, 2, {0, 4, 16, 20}, {0, 6, 8, 10}},
        {"rect smaller than the borders", {0, 0, 2, 2}, 1, {0, 1, 2}, {0, 1.5f, 2}},
    };
    for (const auto& c : cases) {
        std::vector<Vertex> v;
        AppendNineSlice(v, s, c.rect, glm::vec4(1.0f), c.scale);
        EXPECT_EQ(v.size(), 36u) << c.what;
        EXPECT_EQ(Xs(v), c.xs) << c.what;
        EXPECT_EQ(Ys(v), c.ys) << c.what;
        EXPECT_EQ(Us(v), (std::set<float>{0, 2 / 16.0f, 6 / 16.0f, 8 / 16.0f})) << c.what;
    }
}

TEST(NineSlice, TrimmedSpritesAndPlainQuads) {
    // Original 8x8 with border 2 on every side; only the pixels (3..7, 0..8) were packed.
    Sprite s = Bordered(4, 4, 4, 8, {2, 2, 2, 2});
    s.offsetX = 3, s.offsetY = 0, s.originalWidth = 8, s.originalHeight = 8;
    std::vector<Vertex> v;
    AppendNineSlice(v, s, {0, 0, 16, 16}, glm::vec4(1.0f));
    EXPECT_EQ(v.size(), 24u) << "the left column has no pixels";
    // Pixel column 3 lies a quarter into the stretched middle (2..14), 6 starts the right border, 7
    // is where the packed pixels end.
    EXPECT_EQ(Xs(v), (std::set<float>{5, 14, 15}));
    EXPECT_EQ(Us(v), (std::set<float>{4 / 16.0f, 7 / 16.0f, 8 / 16.0f}));

    std::vector<Vertex> plain;
    AppendSpriteQuad(plain, s, {0, 0, 16, 16}, glm::vec4(1.0f));
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(Xs(plain), (std::set<float>{6, 14}));
    EXPECT_EQ(Ys(plain), (std::set<float>{0, 16}));

    std::vector<Vertex> none;
    AppendNineSlice(none, Sprite{}, {0, 0, 4, 4}, glm::vec4(1.0f));
    EXPECT_TRUE(none.empty());
}

TEST_F(RenderTest, GoldenNineSliceAndCharacterPrograms) {
    // A framed button and a coloured part with a blush on top: the drawing paths the game leans on.
    Image page(16, 16, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool edge = x < 2 || x > 5 || y < 2 || y > 5;
            page.Set(x, y, edge ? Rgba8{40, 60, 160, 255} : Rgba8{230, 230, 250, 255});
        }
    // Grey shading of the part at (8,8), its "_base" mask at (0,8): channel 1 on the left, 3 on the right.
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            const auto g = static_cast<std::uint8_t>(140 + (y - 8) * 14);
            page.Set(x, y, {g, g, g, 255});
            page.Set(x - 8, y, x < 12 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255});
        }
    auto texture = Texture::Create(page, "golden page");
    auto region = [&](int x, int y, glm::vec4 border) {
        Sprite s = Bordered(x, y, 8, 8, border);
        s.texture = texture;
        s.UpdateUv();
        return s;
    };
    const Sprite frame = region(0, 0, {2, 2, 2, 2});
    const Sprite part = region(8, 8, {});
    // The mask lies 8 pixels left of the part on the same page, both untrimmed: the program steps
    // 8 pixels left and reads the left half of the page.
    const glm::vec4 maskOffset{-8, 0, 1, 1};
    const glm::vec4 maskRect{0.0f, 0.5f, 1.0f, 0.5f};
    auto coloured = Material::Create("Pelloria/ColorVariation");
    ASSERT_TRUE(coloured.has_value());
    coloured->SetColor("_Color1", {0.9f, 0.4f, 0.5f, 1});
    coloured->SetColor("_Color3", {0.3f, 0.7f, 0.9f, 1});
    coloured->SetTexture("_Color1Tex", texture);
    coloured->SetVector("_Color1TexAtlasOffset", maskOffset);
    coloured->SetVector("_Color1TexAtlasRect", maskRect);
    coloured->SetFloat("_BaseColor", 1);
    auto blush = Material::Create("Pelloria/MultiplyDeco");
    ASSERT_TRUE(blush.has_value());

    auto target = RenderTarget::Create(32, 24);
    BeginTarget(*target, {0.95f, 0.9f, 0.8f, 1});
    renderer->DrawNineSlice(frame, {1, 1, 31, 11}, glm::vec4(1.0f));
    renderer->DrawSprite(part, {4, 12, 20, 24}, glm::vec4(1.0f), &*coloured);
    auto q = Quad(10, 14, 28, 20, {1.0f, 0.6f, 0.6f, 0.8f});
    renderer->DrawQuad(q, &*blush, nullptr);
    const Image image = EndAndRead(*target);
    EXPECT_EQ(renderer->DrawCalls(), 3);
    EXPECT_TRUE(CompareWithGolden(image, "render_scene"));
}

}  // namespace
}  // namespace pelloria
