#include <gtest/gtest.h>

#include <string>

#include "GlTestContext.h"
#include "PixelNear.h"
#include "SceneFixture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/RenderLayer.h"

namespace pelloria {
namespace {

// A touchable patch of colour, far larger than any view.
class Fill : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    void Draw(DrawContext& ctx) override { ctx.DrawRect({-5000, -5000, 10000, 10000}, color); }
    bool IsRaycastTarget() const override { return true; }
    void Configure(const nlohmann::json& p) override {
        if (auto c = p.find("color"); c != p.end())
            if (auto col = ParseColor(*c)) color = *col;
    }
    std::string TypeName() const override { return "Fill"; }
};

// Behind, a full-screen canvas in red; the letterboxed camera draws a green world.
class CameraLetterBoxTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ComponentRegistry::Instance().Add<Fill>("Fill");
        Build(R"({"name":"back","components":[{"type":"Canvas","sortingOrder":-10},{"type":"Fill","color":"#ff0000"}]})");
        Build(R"({"name":"world","children":[{"name":"patch","components":[{"type":"Fill","color":"#00ff00"}]}]})");
        Build(R"({"name":"cam","components":[{"type":"Camera","z":-9.35,"renderRoots":["world"]},{"type":"CameraLetterBox"}]})");
        camera = SceneManager::Instance().FindPath("cam")->Find<Camera>();
    }
    Camera* camera = nullptr;
};

struct ShapeCase {
    glm::vec2 screen;
    glm::vec4 viewport;  // pixels from the lower left
};

TEST_F(CameraLetterBoxTest, TheViewportIsTheLargestCentred16By9Rectangle) {
    const ShapeCase cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},
        {{1280, 720}, {0, 0, 1280, 720}},
        {{2400, 1080}, {240, 0, 1920, 1080}},  // a wide phone: bars left and right
        {{1080, 1920}, {0, 656, 1080, 608}},   // upright: bars above and below
        {{1024, 768}, {0, 96, 1024, 576}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_EQ(camera->Viewport(c.screen), c.viewport);
        // The picture keeps its shape: the layer's projection is the 16:9 one (within the rounding
        // of the viewport to whole pixels).
        const glm::mat4 got = CollectLayers(c.screen).at(1).projection, want = camera->Projection(16.0f / 9.0f);
        EXPECT_NEAR(got[0][0] / want[0][0], 1.0f, 0.002f);
        EXPECT_NEAR(got[1][1] / want[1][1], 1.0f, 0.002f);
    }
}

TEST_F(CameraLetterBoxTest, TouchesMapThroughThePictureAndTheBarsTouchNothing) {
    PointerInput& input = PointerInput::Instance();
    const glm::vec2 wide{2400, 1080};
    input.SetScreenSize(wide);
    CollectLayers(wide);
    // The right edge of the camera's 16:9 view is the right edge of the picture, not of the screen.
    const glm::vec2 edge = camera->Center() + glm::vec2(camera->ViewSize(16.0f / 9.0f).x * 0.5f, 0.0f);
    EXPECT_NEAR(camera->WorldToScreen(edge, wide).x, 2160.0f, 0.01f);
    const glm::vec2 p{700, 300};
    const glm::vec2 back = camera->WorldToScreen(camera->ScreenToWorld(p, wide), wide);
    EXPECT_NEAR(back.x, p.x, 0.01f);
    EXPECT_NEAR(back.y, p.y, 0.01f);
    EXPECT_EQ(input.Raycast({1200, 540})->Name(), "patch");
    EXPECT_EQ(input.Raycast({100, 540})->Name(), "back");  // the bar: through to what is behind
    EXPECT_EQ(input.Raycast({2300, 540})->Name(), "back");
}

TEST_F(CameraLetterBoxTest, SwitchedOffTheCameraHasTheWholeScreenAgain) {
    camera->GetElement().Find<CameraLetterBox>()->SetEnabled(false);
    EXPECT_EQ(camera->Viewport({2400, 1080}), glm::vec4(0, 0, 2400, 1080));
    camera->GetElement().Find<CameraLetterBox>()->SetEnabled(true);
    EXPECT_EQ(camera->Viewport({2400, 1080}), glm::vec4(240, 0, 1920, 1080));
}

TEST_F(CameraLetterBoxTest, TheBarsAreBlackOverWhateverWasDrawnBefore) {
    // 80 x 27 is 3:1: the 16:9 picture is 48 wide, 16 pixels of bar on each side.
    GlTestContext gl(80, 27);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    DrawContext::DrawLayers(*renderer, {80, 27}, {1, 1, 1, 1});
    renderer->Flush();
    auto screen = renderer->ReadScreen();
    ASSERT_TRUE(screen.has_value());
    for (int x : {0, 15, 64, 79}) EXPECT_TRUE(Near(screen->At(x, 13), {0, 0, 0, 255})) << "x " << x;
    for (int x : {16, 40, 63}) EXPECT_TRUE(Near(screen->At(x, 13), {0, 255, 0, 255})) << "x " << x;
    for (int y : {0, 26}) EXPECT_TRUE(Near(screen->At(40, y), {0, 255, 0, 255})) << "y " << y;
}

}  // namespace
}  // namespace pelloria
