/*
 * Draws small scenes through the renderer and compares the pixels read back with expected colours,
 * so what is checked is the picture and not the calls that made it. A drawing test opens a frame
 * and a pass, draws, ends the pass and only then reads. BeginTarget and EndAndRead wrap those
 * steps for off-screen targets; tests that need their own projection, viewport or clear colour
 * fill in a PassDesc themselves. The draw counter and the captured log cover what pixels can't
 * show: batching and refused calls.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// 2x2: red green / blue white, so orientation and mirroring both show.
std::shared_ptr<Texture> Corners() {
    Image image(2, 2);
    image.Set(0, 0, kRed);
    image.Set(1, 0, kGreen);
    image.Set(0, 1, kBlue);
    image.Set(1, 1, kWhite);
    return Texture::Create(image, "corners");
}

TEST_F(RenderTest, TextureDrawsUprightAndTintedByVertexColour) {
    auto texture = Corners();
    // Two 2x2 sprites side by side fill the target exactly: the left one untinted, the right one
    // with its red halved.
    auto target = RenderTarget::Create(4, 2);
    BeginTarget(*target);
    // 1:1 so every pixel centre hits a texel centre.
    renderer->DrawSprite(Sprite::FromTexture(texture), {0, 0, 2, 2}, glm::vec4(1.0f));
    renderer->DrawSprite(Sprite::FromTexture(texture), {2, 0, 4, 2}, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    Image image = EndAndRead(*target);
    EXPECT_TRUE(Near(image.At(0, 0), kRed));
    EXPECT_TRUE(Near(image.At(1, 0), kGreen));
    EXPECT_TRUE(Near(image.At(0, 1), kBlue));
    EXPECT_TRUE(Near(image.At(1, 1), kWhite));
    // The tint multiplies the texel: red 255 * 0.5 = 127.5, expected as 128 within the tolerance
    // of Near. In the white corner below only red drops, giving 128, 255, 255.
    EXPECT_TRUE(Near(image.At(2, 0), {128, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(3, 1), {128, 255, 255, 255}));
}

TEST_F(RenderTest, PicturesComeBackTopDownWhicheverWayTheCanvasPoints) {
    struct Case {
        const char* what;
        glm::mat4 projection;
        float top0, top1;  // y range of the upper half in that canvas
    };
    // The two projections differ only in swapped bottom and top. Row 0 of the picture is y = 0 in
    // the first and y = 4 in the second, so the upper half is 0..2 in one and 2..4 in the other.
    const Case cases[] = {
        {"y down", glm::ortho(0.0f, 4.0f, 4.0f, 0.0f, -1.0f, 1.0f), 0, 2},
        {"y up", glm::ortho(0.0f, 4.0f, 0.0f, 4.0f, -1.0f, 1.0f), 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Screen and target are read back by different calls, so each projection is tried on both.
        for (bool screen : {false, true}) {
            auto target = RenderTarget::Create(4, 4);
            renderer->BeginFrame(context->Width(), context->Height());
            PassDesc pass;
            pass.target = screen ? nullptr : target.get();
            // Restricts the pass to the same 4x4 pixels that are read back, whatever size the
            // screen has.
            pass.viewport = {0, 0, 4, 4};
            pass.projection = c.projection;
            // Blue stays visible in the lower half, so an upside-down result swaps the two colours
            // and fails both checks.
            pass.clearColor = glm::vec4(0, 0, 1, 1);
            renderer->BeginPass(pass);
            auto q = Quad(0, c.top0, 4, c.top1, {1, 0, 0, 1});
            renderer->DrawQuad(q, nullptr, nullptr);
            renderer->EndPass();
            auto image = screen ? renderer->ReadScreen({0, 0, 4, 4}) : target->ReadPixels();
            ASSERT_TRUE(image.has_value());
            EXPECT_TRUE(Near(image->At(1, 0), kRed)) << (screen ? "screen" : "target");
            EXPECT_TRUE(Near(image->At(1, 3), kBlue)) << (screen ? "screen" : "target");
        }
    }
}

TEST_F(RenderTest, BatchesLargerThanSixteenBitIndicesStillDrawEverything) {
    auto target = RenderTarget::Create(200, 100);
    BeginTarget(*target);
    std::vector<Vertex> quads;
    // 20000 one-pixel quads: 80000 vertices, more than one batch holds.
    for (int i = 0; i < 20000; ++i) {
        // Column is i % 200 and row is i / 200 in whole numbers, so the quads tile the 200x100
        // target once: quad 19999 lands on pixel (199, 99).
        const float x = static_cast<float>(i % 200), y = static_cast<float>(i / 200);
        auto q = Quad(x, y, x + 1, y + 1, {0, 1, 0, 1});
        quads.insert(quads.end(), q.begin(), q.end());
    }
    renderer->DrawQuads(quads, nullptr, nullptr);
    Image image = EndAndRead(*target);
    // A 16-bit index reaches at most 65536 vertices, which is 16384 quads, so 80000 vertices need
    // a second draw call.
    EXPECT_EQ(renderer->DrawCalls(), 2);
    EXPECT_TRUE(Near(image.At(0, 0), kGreen));
    // The last quad of the list; it would be missing if the geometry after the first batch were
    // lost.
    EXPECT_TRUE(Near(image.At(199, 99), kGreen));
    EXPECT_TRUE(Near(image.At(100, 50), kGreen));
}

TEST_F(RenderTest, IndexedTrianglesAndBadIndices) {
    auto target = RenderTarget::Create(4, 4);
    BeginTarget(*target);
    const Vertex v[] = {Vertex({0, 0}, {0, 0}, glm::vec4(1, 0, 0, 1)), Vertex({4, 0}, {0, 0}, glm::vec4(1, 0, 0, 1)),
                        Vertex({4, 4}, {0, 0}, glm::vec4(1, 0, 0, 1)), Vertex({0, 4}, {0, 0}, glm::vec4(1, 0, 0, 1))};
    const std::uint16_t upperRight[] = {0, 1, 2};
    // Index 7 is past the four vertices although 0 and 2 are valid: one bad index must reject the
    // mesh.
    const std::uint16_t broken[] = {0, 2, 7};
    renderer->DrawTriangles(v, upperRight, nullptr, nullptr);
    Log::StartCapture();
    renderer->DrawTriangles(v, broken, nullptr, nullptr);
    const std::string log = Log::StopCapture();
    Image image = EndAndRead(*target);
    EXPECT_NE(log.find("index out of range"), std::string::npos);
    EXPECT_TRUE(Near(image.At(3, 0), kRed));
    EXPECT_TRUE(Near(image.At(0, 3), kClear));  // the broken mesh drew nothing
}

TEST_F(RenderTest, ScissorClipsNestsAndPops) {
    struct Case {
        const char* what;
        glm::mat4 projection;
        // Canvas rectangles are given by two corners, so y may run either way; the expected pixel
        // rectangles are x, y, width, height.
        CornerRect outer, inner;
        PixelRect wantOuter, wantInner;  // in pixels from the top-left
    };
    // A nested scissor is the overlap with the one around it. In the first case x 4..8 meets 2..6
    // as 4..6 and y 0..8 meets 2..6 as 2..6, hence {4, 2, 2, 4}. In the second, y 8..7 of an
    // upward canvas is the topmost pixel row, and x 0..8 is cut to 0..4, hence {0, 0, 4, 1}.
    const Case cases[] = {
        {"y-down canvas", glm::ortho(0.0f, 8.0f, 8.0f, 0.0f, -1.0f, 1.0f), {2, 2, 6, 6}, {4, 0, 8, 8},
         {2, 2, 4, 4}, {4, 2, 2, 4}},
        {"y-up world", glm::ortho(0.0f, 8.0f, 0.0f, 8.0f, -1.0f, 1.0f), {0, 8, 4, 4}, {0, 8, 8, 7},
         {0, 0, 4, 4}, {0, 0, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = RenderTarget::Create(8, 8);
        renderer->BeginFrame(context->Width(), context->Height());
        PassDesc pass;
        pass.target = target.get();
        pass.projection = c.projection;
        pass.clearColor = glm::vec4(0.0f);
        renderer->BeginPass(pass);
        auto everywhere = [&](glm::vec4 colour) {
            // Reaches far past the 8x8 canvas on every side, so only the scissor decides which
            // pixels change.
            auto q = Quad(-10, -10, 20, 20, colour);
            renderer->DrawQuad(q, nullptr, nullptr);
        };
        renderer->PushScissor(c.outer);
        ASSERT_TRUE(renderer->CurrentScissor().has_value());
        EXPECT_EQ(*renderer->CurrentScissor(), c.wantOuter);
        everywhere({1, 0, 0, 1});
        renderer->PushScissor(c.inner);
        EXPECT_EQ(*renderer->CurrentScissor(), c.wantInner);
        everywhere({0, 1, 0, 1});
        renderer->PopScissor();
        renderer->PopScissor();
        // Two pops undo the two pushes, after which no scissor may be left.
        EXPECT_FALSE(renderer->CurrentScissor().has_value());
        Image image = EndAndRead(*target);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                auto inside = [&](const PixelRect& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
                // The inner rectangle is asked first because it lies within the outer one and its
                // green was drawn over the red.
                const Rgba8 want = inside(c.wantInner) ? kGreen : inside(c.wantOuter) ? kRed : kClear;
                EXPECT_TRUE(Near(image.At(x, y), want)) << x << "," << y;
            }
        }
    }
}

TEST_F(RenderTest, DrawsOutsideAPassAreIgnored) {
    // A frame is begun but no pass, so both the draw and the pop below arrive at the wrong time.
    // They have to be logged and dropped without counting as a draw call.
    renderer->BeginFrame(context->Width(), context->Height());
    auto q = Quad(0, 0, 1, 1);
    Log::StartCapture();
    renderer->DrawQuad(q, nullptr, nullptr);
    renderer->PopScissor();
    const std::string log = Log::StopCapture();
    EXPECT_EQ(renderer->DrawCalls(), 0);
    EXPECT_NE(log.find("outside a pass"), std::string::npos);
}

}  // namespace
}  // namespace pelloria
