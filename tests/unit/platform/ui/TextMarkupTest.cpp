/*
 * Checks that markup in a label restyles its text without being shown as characters. The fixture
 * loads the fonts and sets the language to English before a test builds a label, and asserts on
 * the GL context first. One test compares preferred widths only; the other draws a whole frame,
 * reads the pixels back and counts them by colour.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "SceneFixture.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/DrawContext.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

class TextMarkupTest : public test::SceneFixture {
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
        // Runs after the scene is torn down, so the fonts outlast the labels that use them. The gl
        // member lives until the fixture object itself is destroyed, which is later still.
        Fonts::Shutdown();
    }
    Text& Make(const std::string& text) {
        Element& e = Build(R"({"name":"t","rect":{"anchor":[0.5,0.5],"size":[1200,100]},
                               "components":[{"type":"Text","size":40,"wrap":false}]})");
        Text* t = e.Find<Text>();
        t->SetText(text);
        return *t;
    }
    GlTestContext gl{256, 128};
};

TEST_F(TextMarkupTest, TagsAreNotDrawnAndTakeNoRoom) {
    const float plain = Make("Hello there").PreferredSize().x;
    const float marked = Make("<i>Hello</i> <color=#ff0000>there</color>").PreferredSize().x;
    const float literal = Make("<x>Hello</x> there").PreferredSize().x;  // not a tag of ours: shown as written
    // The 8% slack leaves room for the italic run measuring a little differently. An unknown tag
    // adds the seven characters of <x> and </x> to the eleven of the plain text, far beyond the
    // 20% asked for below.
    EXPECT_NEAR(marked, plain, plain * 0.08f);
    EXPECT_GT(literal, plain * 1.2f);
}

TEST_F(TextMarkupTest, AColouredRunKeepsItsColour) {
    Element& canvas = Build(R"({"name":"ui","components":[{"type":"Canvas","referenceResolution":[256,128]}],"children":[
        {"name":"t","rect":{"stretch":true},"components":[{"type":"Text","size":60,"color":"#ffffff","bold":true,
         "text":"<color=#ff0000>MM</color>"}]}]})");
    (void)canvas;
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    DrawContext::DrawLayers(*renderer, {gl.Width(), gl.Height()}, {0, 0, 0, 1});
    renderer->Flush();
    auto shot = renderer->ReadScreen();
    ASSERT_TRUE(shot);
    int red = 0, white = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            const Rgba8 p = shot->At(x, y);
            // Smoothed glyph edges blend into the black background and may pass neither test, so
            // only solid pixels count. The label's own colour is white: a white pixel would mean
            // the run had fallen back to it.
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(white, 0);
}

}  // namespace
}  // namespace pelloria
