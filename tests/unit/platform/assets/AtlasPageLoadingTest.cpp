/*
 * Draws sprites from a two-page atlas and checks when the pages are read and from which file. The
 * fixture writes the pictures and the catalogue, a test adds the atlas description, then loads it
 * and draws one region into a small target. The colour read back tells the source: red and blue
 * come from the PNG files, green from a packed copy. Pages are loaded lazily, so the order of
 * load, log capture, draw and check matters throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "PixelNear.h"
#include "TempDir.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/PackedPage.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAtlas.h"

namespace pelloria {
namespace {

// One context is created at the first call and shared by the tests for the rest of the run;
// textures and targets need it to be there first.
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
    // The pages are passed as JSON text, so a test can leave out sizes or name a missing file. The
    // regions stay the same: red covers page 0 and blue covers page 1.
    void WriteAtlas(const std::string& pages) {
        std::ofstream(dir.Path() + "/Pages.json") << R"({"name":"Pages","pages":[)" << pages << R"(],
            "regions":[{"name":"red","page":0,"x":0,"y":0,"width":4,"height":4},
                       {"name":"blue","page":1,"x":0,"y":0,"width":4,"height":4}]})";
    }
    // Returns null when a step fails, since a gtest ASSERT cannot be used in a function that
    // returns a value; callers assert on the result.
    std::shared_ptr<TextureAtlas> Load() {
        std::string error;
        EXPECT_TRUE(AssetCatalog::Instance().Load(dir.Path(), error)) << error;
        const CatalogEntry* entry = AssetCatalog::Instance().Find("Pages");
        auto asset = entry ? AssetCatalog::Instance().LoadEntry(*entry) : nullptr;
        return asset ? asset->atlas : nullptr;
    }
    // The projection maps one unit to one pixel of the 4 x 4 target, and the sprite fills it, so
    // the pixel at (2, 2) shows the page's colour away from the edges. A failed read back gives a
    // default Rgba8.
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
    // Loading the atlas alone must not read a page whose size is written down.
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
    // Capture starts after the atlas is loaded, so the message has to come from the draw.
    Log::StartCapture();
    const Rgba8 drawn = Draw(*atlas->Find("blue"));
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(Near(drawn, {0, 0, 0, 0}));
    EXPECT_NE(log.find("Gone_1.png"), std::string::npos) << log;
}

// A packed copy of page 0 in green, so a test sees which file the page came from.
void WritePacked(const std::string& path, PackedFormat format) {
    Image green(4, 4, {0, 255, 0, 255});
    std::vector<std::uint8_t> raw(green.Data(), green.Data() + green.SizeInBytes());
    if (format == PackedFormat::Bc3) {
        // One BC3 block: alpha 255 throughout, both colour end points pure green (RGB565 0x07E0).
        raw = {255, 255, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
    }
    // The data has to match the format: 64 bytes of RGBA for 4 x 4 pixels, or the 16 bytes of a
    // single BC3 block.
    const auto bytes = PackPage(format, 4, 4, raw);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PackedPageChoiceTest : public AtlasPageLoadingTest {
protected:
    // The variable belongs to the whole process, so it is removed after each test; otherwise the
    // next one would run with a forced format.
    void TearDown() override { unsetenv("PELLORIA_PAGE_FORMAT"); }
    // Only page 0 gets packed copies. Page 1 has none and shows the plain PNG path beside it.
    void WritePackedAtlas() {
        WritePacked(dir.Path() + "/Pages_0.rgba.lz4", PackedFormat::Rgba8);
        WritePacked(dir.Path() + "/Pages_0.bc3.lz4", PackedFormat::Bc3);
        WriteAtlas(R"({"file":"Pages_0.png","width":4,"height":4,"packed":{"rgba":"Pages_0.rgba.lz4","bc3":"Pages_0.bc3.lz4"}},
                      {"file":"Pages_1.png","width":4,"height":4})");
    }
};

TEST_F(PackedPageChoiceTest, ThePageComesFromTheFormatThisContextKeepsAndFallsBackToThePng) {
    // Checked before the variable is set, because from then on the choice is forced.
    WritePackedAtlas();
    // This driver keeps BC3 blocks as they are: that is what it chooses unless told otherwise.
    EXPECT_EQ(AssetCatalog::ChosenPageFormat(), Texture::HasExtension("GL_EXT_texture_compression_s3tc") ? PageFormat::Bc3 : PageFormat::Rgba);
    struct Case {
        const char* forced;
        std::size_t residentBytes;  // what the driver holds for the page
    };
    // Both packed copies are green, so the colour cannot tell them apart, but the size can: one
    // BC3 block is 16 bytes, while 4 x 4 pixels of 4 bytes are 64.
    const Case cases[] = {{"bc3", 16}, {"rgba", 64}, {"png", 64}};
    for (const Case& c : cases) {
        setenv("PELLORIA_PAGE_FORMAT", c.forced, 1);
        // A context without BC3 does not choose it even when asked, so that case is passed over.
        if (std::string(c.forced) == "bc3" && AssetCatalog::ChosenPageFormat() != PageFormat::Bc3) continue;
        // The atlas is loaded anew for each format, so its pages do not carry over from the case
        // before.
        auto atlas = Load();
        ASSERT_NE(atlas, nullptr) << c.forced;
        const bool fromPng = std::string(c.forced) == "png";
        EXPECT_TRUE(Near(Draw(*atlas->Find("red")), fromPng ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255})) << c.forced;
        EXPECT_EQ(atlas->Pages()[0]->ResidentBytes(), c.residentBytes) << c.forced;
        // A page without packed copies is read from its PNG whatever the format.
        EXPECT_TRUE(Near(Draw(*atlas->Find("blue")), {0, 0, 255, 255})) << c.forced;
    }
}

TEST_F(PackedPageChoiceTest, ADamagedPackedCopyIsToldAndThePngIsDrawn) {
    WritePackedAtlas();
    setenv("PELLORIA_PAGE_FORMAT", "rgba", 1);
    // Replaces the good copy with a few bytes before the atlas is loaded; page 0 is then drawn in
    // red from its PNG, and the log names the damaged file.
    std::ofstream(dir.Path() + "/Pages_0.rgba.lz4", std::ios::binary) << "PLPG but not much more";
    auto atlas = Load();
    ASSERT_NE(atlas, nullptr);
    Log::StartCapture();
    const Rgba8 drawn = Draw(*atlas->Find("red"));
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(Near(drawn, {255, 0, 0, 255}));
    EXPECT_NE(log.find("Pages_0.rgba.lz4"), std::string::npos) << log;
}

TEST_F(PackedPageChoiceTest, ACompressedPageIsReadBackFromItsUncompressedPixels) {
    WritePackedAtlas();
    setenv("PELLORIA_PAGE_FORMAT", "bc3", 1);
    if (AssetCatalog::ChosenPageFormat() != PageFormat::Bc3) GTEST_SKIP() << "this context does not keep BC3";
    auto atlas = Load();
    ASSERT_NE(atlas, nullptr);
    // Drawn for its effect alone: the page has to be resident as BC3 before it is read back.
    Draw(*atlas->Find("red"));
    // Thumbnails cut from a page read it back; blocks cannot be, so the RGBA copy answers (green
    // here, to tell it from the PNG), or the PNG when the copy is gone.
    auto pixels = atlas->Pages()[0]->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->At(1, 1), (Rgba8{0, 255, 0, 255}));
    // With the RGBA copy gone, the same page now answers in the red of its PNG. The second read
    // therefore goes back to the files instead of keeping the pixels of the first.
    std::filesystem::remove(dir.Path() + "/Pages_0.rgba.lz4");
    Log::StartCapture();
    pixels = atlas->Pages()[0]->ReadPixels();
    Log::StopCapture();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->At(1, 1), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace pelloria
