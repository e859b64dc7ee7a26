// Batching: the draws of one program share a draw call whatever their property values and atlas
// pages, draws that stand apart may join an earlier call, and what overlaps keeps its order. Every
// case is checked against the picture a plain painter's algorithm gives, so a batching fault that
// changes what is drawn shows as a wrong pixel, not only as a wrong count.
#include "RenderTestSupport.h"

namespace pelloria {
namespace {

// A texture of a single texel gives the same colour wherever a quad samples it, so the tests need
// not care about texture coordinates.
std::shared_ptr<Texture> Pixel(Rgba8 c) { return Texture::Create(Image(1, 1, c)); }

// Works out on the CPU what a tinted texel should look like. Adding 0.5 before the cast rounds to
// nearest: 57 * 0.2 is 11.4, plus 0.5 is 11.9, stored as 11. Factors must stay within 0 to 1 to
// fit a byte, and alpha is fixed because the texels and tints used with it are opaque.
Rgba8 Times(Rgba8 texel, glm::vec4 colour) {
    auto c = [](std::uint8_t v, float k) { return static_cast<std::uint8_t>(static_cast<float>(v) * k + 0.5f); };
    return {c(texel.r, colour.r), c(texel.g, colour.g), c(texel.b, colour.b), 255};
}

class BatchingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (int i = 0; i < 12; ++i) {
            // k runs from 40 to 227 (40 + 17 * 11), so no channel leaves the byte range and every
            // page has its own colour. A quad that samples a wrong page therefore shows up in the
            // picture.
            const auto k = static_cast<std::uint8_t>(40 + 17 * i);
            texels.push_back({k, static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(i * 20), 255});
            textures.push_back(Pixel(texels.back()));
        }
    }

    // "Pelloria/GrayScalable" tinted by `colour`: a texel t is drawn as t * colour.
    static Material Tinted(glm::vec4 colour) {
        Material m = *Material::Create("Pelloria/GrayScalable");
        m.SetColor("_Color", colour);
        return m;
    }

    // texels[i] is the colour held by textures[i], so one index serves both the draw and the
    // expected picture.
    std::vector<Rgba8> texels;
    std::vector<std::shared_ptr<Texture>> textures;
};

TEST_F(BatchingTest, DrawCallsFollowProgramsTexturesAndOverlapsNotValues) {
    const glm::vec4 tints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 1, 1}, {1, 1, 1, 1}};
    std::vector<Material> tinted;
    for (glm::vec4 t : tints) tinted.push_back(Tinted(t));
    constexpr int kInterface = -1;  // the interface program: the texel as it is

    // Rectangles leave out their right and bottom edges: {0, 0, 4, 4} covers columns 0 to 3, so a
    // quad starting at x = 4 touches it without overlapping.
    struct Draw {
        int x0, y0, x1, y1;
        int material;  // index into `tinted`, or kInterface
        int texture;
    };
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int drawCalls;
    };
    // A quad may join an earlier call only if it overlaps nothing drawn in between. With the other
    // program on columns 4 to 9, a third quad at 12 joins the first one's call, giving 2. Starting
    // at 8 it shares columns 8 and 9, and moving it forward would put it underneath, so 3 calls
    // are needed. The interface program takes one page per call, so its pages split in the same
    // way.
    const Case cases[] = {
        {"one program, a colour each, side by side",
         {{0, 0, 4, 4, 0, 0}, {4, 0, 8, 4, 1, 0}, {8, 0, 12, 4, 2, 0}, {12, 0, 16, 4, 3, 0}}, 1},
        {"one program, a colour each, overlapping in turn",
         {{0, 0, 6, 4, 0, 0}, {3, 0, 9, 4, 1, 0}, {6, 2, 12, 8, 2, 0}, {1, 1, 4, 7, 3, 0}}, 1},
        {"one program, a page each", {{0, 0, 4, 4, 3, 1}, {2, 2, 6, 6, 3, 2}, {4, 4, 8, 8, 3, 3}}, 1},
        {"more pages than one call binds",
         {{0, 0, 1, 1, 3, 0}, {2, 0, 3, 1, 3, 1}, {4, 0, 5, 1, 3, 2}, {6, 0, 7, 1, 3, 3}, {8, 0, 9, 1, 3, 4},
          {10, 0, 11, 1, 3, 5}, {12, 0, 13, 1, 3, 6}, {14, 0, 15, 1, 3, 7}, {0, 4, 1, 5, 3, 8}},
         2},
        {"another program between, standing apart", {{0, 0, 4, 4, 0, 0}, {5, 0, 9, 4, kInterface, 1}, {10, 0, 14, 4, 1, 0}}, 2},
        {"another program between, overlapping both", {{0, 0, 6, 4, 0, 0}, {4, 0, 10, 4, kInterface, 1}, {8, 0, 14, 4, 1, 0}}, 3},
        {"another program over the first only", {{0, 0, 6, 4, 0, 0}, {4, 0, 10, 4, kInterface, 1}, {12, 4, 16, 8, 1, 0}}, 2},
        {"interface pages, apart", {{0, 0, 4, 4, kInterface, 1}, {5, 0, 9, 4, kInterface, 2}, {10, 0, 14, 4, kInterface, 1}}, 2},
        {"interface pages, overlapping", {{0, 0, 6, 4, kInterface, 1}, {4, 0, 10, 4, kInterface, 2}, {8, 0, 14, 4, kInterface, 1}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = RenderTarget::Create(16, 8);
        BeginTarget(*target);
        // Pixels that no quad covers keep the Image default, which has to match what BeginTarget
        // leaves in the target.
        Image want(16, 8);
        for (const Draw& d : c.draws) {
            // A null material selects the interface program, which shows the texel unchanged, so
            // the expected colour skips Times.
            const bool ui = d.material == kInterface;
            auto q = Quad(static_cast<float>(d.x0), static_cast<float>(d.y0), static_cast<float>(d.x1), static_cast<float>(d.y1));
            renderer->DrawQuad(q, ui ? nullptr : &tinted[static_cast<std::size_t>(d.material)],
                               textures[static_cast<std::size_t>(d.texture)].get());
            const Rgba8 texel = texels[static_cast<std::size_t>(d.texture)];
            const Rgba8 shown = ui ? texel : Times(texel, tints[d.material]);
            // Later draws simply overwrite earlier ones, without blending; this matches the
            // renderer because every colour here is opaque.
            for (int y = d.y0; y < d.y1; ++y)
                for (int x = d.x0; x < d.x1; ++x) want.Set(x, y, shown);
        }
        const Image image = EndAndRead(*target);
        // The count is read after EndAndRead, when quads still waiting in a batch have been sent.
        EXPECT_EQ(renderer->DrawCalls(), c.drawCalls);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) EXPECT_TRUE(Near(image.At(x, y), want.At(x, y))) << x << "," << y;
    }
}

TEST_F(BatchingTest, ProgramsWithUniformsShareACallOnlyWithEqualValues) {
    // The interface program's kind: values are uniforms, so only equal ones go out together.
    auto program = Program::Compile("Test/Tint", R"(#version 300 es
layout(location = 0) in vec2 a_position;
uniform mat4 pl_Projection;
void main() { gl_Position = pl_Projection * vec4(a_position, 0.0, 1.0); })",
                                    R"(#version 300 es
precision highp float;
uniform vec4 _Tint; // = 1 1 1 1
out vec4 fragColor;
void main() { fragColor = _Tint; })");
    ASSERT_NE(program, nullptr);
    // Without records, property values are set once for a whole call. The counts below rest on
    // this, since a program with records could mix values in one call.
    ASSERT_FALSE(program->HasRecords());
    // red and sameRed are separate objects with equal values, so sharing a call has to depend on
    // the values and not on which material was passed.
    Material red(program), sameRed(program), green(program);
    red.SetColor("_Tint", {1, 0, 0, 1});
    sameRed.SetColor("_Tint", {1, 0, 0, 1});
    green.SetColor("_Tint", {0, 1, 0, 1});
    const Material* materials[] = {&red, &sameRed, &green};
    const Rgba8 shown[] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    struct Draw {
        int x0, x1, material;
    };
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int drawCalls;
    };
    // In the second case sameRed on columns 6 and 7 is clear of green on 3 and 4, so it joins
    // red's call and 2 remain. In the third, green reaches column 4, where sameRed begins, so
    // sameRed must be drawn after it and 3 are needed.
    const Case cases[] = {
        {"equal values in separate materials, overlapping", {{0, 3, 0}, {2, 5, 1}, {4, 7, 0}}, 1},
        {"another value, apart", {{0, 2, 0}, {3, 5, 2}, {6, 8, 1}}, 2},
        {"another value between, overlapping", {{0, 3, 0}, {2, 5, 2}, {4, 7, 1}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = RenderTarget::Create(8, 1);
        BeginTarget(*target);
        Image want(8, 1);
        for (const Draw& d : c.draws) {
            auto q = Quad(static_cast<float>(d.x0), 0, static_cast<float>(d.x1), 1);
            renderer->DrawQuad(q, materials[d.material], nullptr);
            for (int x = d.x0; x < d.x1; ++x) want.Set(x, 0, shown[d.material]);
        }
        const Image image = EndAndRead(*target);
        EXPECT_EQ(renderer->DrawCalls(), c.drawCalls);
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(Near(image.At(x, 0), want.At(x, 0))) << x;
    }
}

TEST_F(BatchingTest, EveryQuadKeepsItsOwnRecordBeyondOneCallsWorth) {
    // One more distinct colour than a call holds records for, one pixel each.
    const auto program = Program::Find("Pelloria/GrayScalable");
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->HasRecords());
    // One quad more than a call can hold forces a single split, so 2 calls are expected whatever
    // the capacity is.
    const int count = program->RecordCapacity() + 1;
    constexpr int kWidth = 64;
    // Rounds up so that a last, partly filled row has room: 65 quads give (65 + 63) / 64 = 2 rows.
    const int height = (count + kWidth - 1) / kWidth;
    // Blue counts up with i, so two quads fewer than 256 apart always differ, and a record read
    // from a neighbouring index shows as a wrong pixel.
    auto colour = [](int i) {
        return Rgba8{static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(i * 91 % 256),
                     static_cast<std::uint8_t>(i % 256), 255};
    };
    std::vector<Material> materials;
    for (int i = 0; i < count; ++i) {
        const Rgba8 c = colour(i);
        // Dividing by 255 turns each byte into a factor; multiplied with the white texel it gives
        // the same byte back, within what Near accepts.
        materials.push_back(Tinted({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}));
    }
    auto white = Pixel({255, 255, 255, 255});
    auto target = RenderTarget::Create(kWidth, height);
    BeginTarget(*target);
    // All materials exist before the first draw, so the vector no longer grows and the pointers
    // passed to DrawQuad stay valid.
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % kWidth), y = static_cast<float>(i / kWidth);
        auto q = Quad(x, y, x + 1, y + 1);
        renderer->DrawQuad(q, &materials[static_cast<std::size_t>(i)], white.get());
    }
    const Image image = EndAndRead(*target);
    EXPECT_EQ(renderer->DrawCalls(), 2);
    // Mismatches are counted and checked once, so a broken batch gives one failure instead of one
    // for each pixel.
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        if (!Near(image.At(i % kWidth, i / kWidth), colour(i))) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(BatchingTest, ValuesAreTakenWhenDrawnNotWhenSent) {
    // Game code recolours a material right after drawing with it; the quad already drawn keeps
    // the colour it had.
    Material m = Tinted({1, 0, 0, 1});
    auto white = Pixel({255, 255, 255, 255});
    auto target = RenderTarget::Create(2, 1);
    BeginTarget(*target);
    auto left = Quad(0, 0, 1, 1), right = Quad(1, 0, 2, 1);
    renderer->DrawQuad(left, &m, white.get());
    m.SetColor("_Color", {0, 1, 0, 1});
    renderer->DrawQuad(right, &m, white.get());
    // Nothing is drawn after this change. If values were read when the batch is sent, both pixels
    // would come out blue.
    m.SetColor("_Color", {0, 0, 1, 1});
    const Image image = EndAndRead(*target);
    // Recolouring the material between the quads must not split the batch, as each quad carries
    // its own values.
    EXPECT_EQ(renderer->DrawCalls(), 1);
    EXPECT_TRUE(Near(image.At(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(1, 0), {0, 255, 0, 255}));
}

TEST_F(BatchingTest, PartsWithTheirOwnPagesMasksAndColoursShareACall) {
    // Two coloured parts as the character makes them: each its own main page, "_base" mask page and
    // channel colours, and a third without masks, whose channel 1 takes the whole part.
    const Rgba8 grey{128, 128, 128, 255};
    // The two pages look alike but are separate textures, so the parts differ in what must be
    // bound while the expected colours stay easy to work out.
    auto pageA = Pixel(grey), pageB = Pixel(grey);
    auto maskA = Pixel({255, 0, 0, 255});  // channel 1
    auto maskB = Pixel({0, 255, 0, 255});  // channel 3
    struct Part {
        std::shared_ptr<Texture> page, mask;
        glm::vec4 colour1, colour3;
        Rgba8 want;
    };
    // Each result is the grey 128 times the colour its mask selects: maskA picks the red colour1
    // for {128, 0, 0}, maskB the blue colour3 for {0, 0, 128}, and the part without a mask takes
    // its green colour1 for {0, 128, 0}.
    const Part parts[] = {
        {pageA, maskA, {1, 0, 0, 1}, {0, 0, 1, 1}, {128, 0, 0, 255}},
        {pageB, maskB, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 128, 255}},
        {pageA, nullptr, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 128, 0, 255}},
    };
    std::vector<Material> materials;
    for (const Part& p : parts) {
        Material m = *Material::Create("Pelloria/ColorVariation");
        m.SetColor("_Color1", p.colour1);
        m.SetColor("_Color3", p.colour3);
        // A part without a mask leaves both properties at their defaults, which is the case where
        // channel 1 covers everything.
        if (p.mask) {
            m.SetTexture("_Color1Tex", p.mask);
            m.SetFloat("_BaseColor", 1.0f);
        }
        materials.push_back(std::move(m));
    }
    auto target = RenderTarget::Create(3, 1);
    BeginTarget(*target);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const float x = static_cast<float>(i);
        auto q = Quad(x, 0, x + 1, 1);
        // The main page is passed with the draw while the mask travels in the material, so the
        // single call has to serve two pages and two masks.
        renderer->DrawQuad(q, &materials[i], parts[i].page.get());
    }
    const Image image = EndAndRead(*target);
    EXPECT_EQ(renderer->DrawCalls(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(image.At(i, 0), parts[i].want)) << "part " << i;
}

}  // namespace
}  // namespace pelloria
