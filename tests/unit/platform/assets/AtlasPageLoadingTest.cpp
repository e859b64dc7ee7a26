#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "PixelNear.h"
#include "TempDir.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAtlas.h"

namespace pelloria {
namespace {

GlTestContext& Gl() {
    static GlTestContext gl(8, 8);
    return gl;
}

// A catalogue with one atlas "Pages" of two 4 x 4 pages, one region on each, in a fresh folder.
class AtlasPageLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        ASSERT_TRUE(Image(4, 4, {255, 0, 0, 255}).SavePng(dir.Path() + "/Pages_0.png"));
        ASSERT_TRUE(Image(4, 4, {0, 0, 255, 255}).SavePng(dir.Path() + "/Pages_1.png"));
        std::ofstream(dir.Path() + "/catalog.json")
            << R"({"entries":[{"address":"Pages","type":"atlas","file":"Pages.json","labels":["ui"]}]})";
    }
    void WriteAtlas(const std::string& pages) {
        std::ofstream(dir.Path() + "/Pages.json") << R"({"name":"Pages","pages":[)" << pages << R"(],
            "regions":[{"name":"red","page":0,"x":0,"y":0,"width":4,"height":4},
                       {"name":"blue","page":1,"x":0,"y":0,"width":4,"height":4}]})";
    }
    std::shared_ptr<TextureAtlas> Load() {
        std::string error;
        EXPECT_TRUE(AssetCatalog::Instance().Load(dir.Path(), error)) << error;
        const CatalogEntry* entry = AssetCatalog::Instance().Find("Pages");
        auto asset = entry ? AssetCatalog::Instance().LoadEntry(*entry) : nullptr;
        return asset ? asset->atlas : nullptr;
    }
    Rgba8 Draw(const Sprite& sprite) {
        auto renderer = Renderer::Create();
        auto target = RenderTarget::Create(4, 4);
        renderer->BeginFrame(8, 8);
        PassDesc pass;
        pass.target = target.get();
        pass.projection = glm::ortho(0.0f, 4.0f, 4.0f, 0.0f, -1.0f, 1.0f);
        renderer->BeginPass(pass);
        renderer->DrawSprite(sprite, {0, 0, 4, 4}, glm::vec4(1.0f));
        renderer->EndPass();
        auto image = target->ReadPixels();
        return image ? image->At(2, 2) : Rgba8{};
    }
    test::TempDir dir;
};

TEST_F(AtlasPageLoadingTest, PagesOfAWrittenSizeAreReadWhenASpriteOnThemIsDrawn) {
    WriteAtlas(R"({"file":"Pages_0.png","width":4,"height":4},{"file":"Pages_1.png","width":4,"height":4})");
    auto atlas = Load();
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->Pages().size(), 2u);
    EXPECT_FALSE(atlas->Pages()[0]->IsResident());
    EXPECT_FALSE(atlas->Pages()[1]->IsResident());

    EXPECT_TRUE(Near(Draw(*atlas->Find("blue")), {0, 0, 255, 255}));
    EXPECT_TRUE(atlas->Pages()[1]->IsResident());
    EXPECT_FALSE(atlas->Pages()[0]->IsResident()) << "the page nobody drew stays on disk";
}

TEST_F(AtlasPageLoadingTest, APageWithoutAWrittenSizeIsReadAtOnce) {
    // Its regions can only be checked against the picture's own size.
    WriteAtlas(R"({"file":"Pages_0.png"},{"file":"Pages_1.png","width":4,"height":4})");
    auto atlas = Load();
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->Pages()[0]->IsResident());
    EXPECT_FALSE(atlas->Pages()[1]->IsResident());
    EXPECT_TRUE(Near(Draw(*atlas->Find("red")), {255, 0, 0, 255}));
}

TEST_F(AtlasPageLoadingTest, AMissingPageIsToldWhenDrawnAndShowsNothing) {
    WriteAtlas(R"({"file":"Pages_0.png","width":4,"height":4},{"file":"Gone_1.png","width":4,"height":4})");
    auto atlas = Load();
    ASSERT_NE(atlas, nullptr);
    Log::StartCapture();
    const Rgba8 drawn = Draw(*atlas->Find("blue"));
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(Near(drawn, {0, 0, 0, 0}));
    EXPECT_NE(log.find("Gone_1.png"), std::string::npos) << log;
}

}  // namespace
}  // namespace pelloria
