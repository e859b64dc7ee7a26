#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "SceneFixture.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

// A widget that picks what to show by how wide it is needs the measure of a line before drawing it,
// and the size of what it shows now, not of what was drawn before.
class TextMeasureTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
        ASSERT_TRUE(gl.Ok()) << gl.Error();
        ASSERT_TRUE(Fonts::Load(PELLORIA_ASSET_DIR));
        Localization::Instance().SetCurrentLanguage("en");
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Fonts::Shutdown();
    }
    GlTestContext gl{256, 128};
};

TEST_F(TextMeasureTest, ALineIsMeasuredAsItIsLaidOutAndTheSizeFollowsTheText) {
    Element& canvas = Build(R"({"name":"canvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
                                "components":[{"type":"Canvas"}],
                                "children":[{"name":"t","rect":{"anchor":[0.5,0.5],"size":[1200,100]},
                                  "components":[{"type":"Text","size":40,"bold":true,"wrap":false}]}]})");
    Text* t = canvas.FindInChildren<Text>();
    ASSERT_NE(t, nullptr);
    t->SetText("12,345");
    const float shortWidth = t->PreferredSize().x;
    EXPECT_NEAR(t->LineWidth("12,345", 40), shortWidth, 1.0f);
    EXPECT_GT(t->LineWidth("12,345", 40), t->LineWidth("12,345", 20) * 1.8f);

    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    DrawContext::DrawLayers(*renderer, {gl.Width(), gl.Height()}, {1, 1, 1, 1});
    t->SetText("2,147,483,647");
    EXPECT_NEAR(t->PreferredSize().x, t->LineWidth("2,147,483,647", 40), 1.0f);
    EXPECT_GT(t->PreferredSize().x, shortWidth * 1.8f);
}

}  // namespace
}  // namespace pelloria
