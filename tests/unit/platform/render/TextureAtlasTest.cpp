/*
 * Parses atlas descriptions in JSON and checks the sprites that come out, or the log message when
 * something is wrong. A fault in the file as a whole or in a page makes parsing return null, while
 * a faulty region is logged and left out and the others still load. Most cases go through
 * ParseLogged with a page loader that makes blank textures, so no image files are needed. The last
 * test writes a real atlas to disk, loads it and draws from it.
 */
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/TextureAtlas.h"

namespace pelloria {
namespace {

class TextureAtlasTest : public RenderTest {
protected:
    // Pages are blank textures of 64x32, whatever the file is called; unknown files fail.
    TextureAtlas::PageLoader loader = [](const std::string& file) -> std::shared_ptr<Texture> {
        // Stands for a page that can't be read; a null texture is how a loader reports failure.
        if (file == "missing.png") return nullptr;
        return Texture::Create(Image(64, 32), file);
    };

    // Captures the log around this one parse, so a message found in it belongs to the given text.
    // The path is fixed because messages are expected to name it, and no file is opened under it
    // here.
    std::unique_ptr<TextureAtlas> ParseLogged(const std::string& json, std::string& log) {
        Log::StartCapture();
        auto atlas = TextureAtlas::Parse(json, "atlases/Test.json", loader);
        log = Log::StopCapture();
        return atlas;
    }
};

TEST_F(TextureAtlasTest, RegionsBecomeSpritesWithUvTrimAndDefaults) {
    const std::string json = R"({"name":"Test","pages":[{"file":"Test_0.png","width":64,"height":32}],
      "regions":[
        {"name":"btn","page":0,"x":16,"y":8,"width":32,"height":16,"offsetX":0,"offsetY":0,
         "originalWidth":32,"originalHeight":16,"border":[4,5,6,7],"pivot":[0.25,1]},
        {"name":"arm_l","page":0,"x":0,"y":0,"width":8,"height":8,"offsetX":2,"offsetY":3,
         "originalWidth":12,"originalHeight":16}
      ]})";
    std::string log;
    auto atlas = ParseLogged(json, log);
    ASSERT_NE(atlas, nullptr) << log;
    EXPECT_EQ(atlas->Name(), "Test");
    ASSERT_EQ(atlas->Pages().size(), 1u);

    const Sprite* btn = atlas->Find("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->texture, atlas->Pages()[0]);
    // UVs are pixels divided by the page size of 64x32: 16 / 64 and 8 / 32 give 0.25, and (16 +
    // 32) / 64 and (8 + 16) / 32 give 0.75.
    EXPECT_EQ(btn->uv0, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(btn->uv1, glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(btn->border, glm::vec4(4, 5, 6, 7));
    EXPECT_EQ(btn->pivot, glm::vec2(0.25f, 1.0f));
    EXPECT_FALSE(btn->IsTrimmed());

    const Sprite* arm = atlas->Find("arm_l");
    ASSERT_NE(arm, nullptr);
    // The packed 8x8 is smaller than the original 12x16, which makes it trimmed; for "btn" both
    // sizes are 32x16.
    EXPECT_TRUE(arm->IsTrimmed());
    EXPECT_EQ(arm->offsetX, 2);
    EXPECT_EQ(arm->originalHeight, 16);
    // This region gives neither border nor pivot, so the defaults show: no border and a centred
    // pivot.
    EXPECT_EQ(arm->border, glm::vec4(0.0f));
    EXPECT_EQ(arm->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(atlas->Find("nope"), nullptr);
}

TEST_F(TextureAtlasTest, MalformedFilesFailWithFileLineAndCause) {
    struct Case {
        const char* what;
        std::string json;
        std::string want;  // in the message
    };
    const Case cases[] = {
        {"syntax", "{\"pages\":[\n{\"file\":\"a.png\"}\n],\n\"regions\":[ {\"name\": } ]}", "atlases/Test.json:4"},
        {"not an object", "[1,2]", "must be a JSON object"},
        {"no pages", R"({"regions":[]})", "\"pages\""},
        {"page without file", R"({"pages":[{"width":4}],"regions":[]})", "needs a \"file\""},
        {"page escaping its folder", R"({"pages":[{"file":"../secret.png"}],"regions":[]})", "plain relative name"},
        {"page that does not load", R"({"pages":[{"file":"missing.png"}],"regions":[]})", "could not be loaded"},
        {"no regions", R"({"pages":[{"file":"a.png"}]})", "\"regions\""},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_EQ(ParseLogged(c.json, log), nullptr) << c.what;
        EXPECT_NE(log.find(c.want), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find("atlases/Test.json"), std::string::npos) << c.what << ": " << log;
    }
}

TEST_F(TextureAtlasTest, BadRegionsAreSkippedAndTheRestLoads) {
    struct Case {
        const char* what;
        std::string region;
        std::string want;
    };
    // Each region breaks one rule. With blank 64x32 pages, x 60 + width 8 = 68 passes the right
    // edge; for the trim, offset 2 + width 8 = 10 exceeds the original width of 8.
    const Case cases[] = {
        {"missing field", R"({"name":"bad","x":0,"y":0,"width":4})", "\"height\" missing"},
        {"text for a number", R"({"name":"bad","x":"0","y":0,"width":4,"height":4})", "whole number"},
        {"outside its page", R"({"name":"bad","x":60,"y":0,"width":8,"height":4})", "outside its page"},
        {"unknown page", R"({"name":"bad","page":3,"x":0,"y":0,"width":4,"height":4})", "page 3"},
        {"trim larger than original", R"({"name":"bad","x":0,"y":0,"width":8,"height":4,"offsetX":2,"originalWidth":8,"originalHeight":4})",
         "original size"},
        {"short border", R"({"name":"bad","x":0,"y":0,"width":4,"height":4,"border":[1,2]})", "array of 4"},
        {"no name", R"({"x":0,"y":0,"width":4,"height":4})", "\"name\""},
    };
    for (const auto& c : cases) {
        const std::string json = "{\"pages\":[{\"file\":\"a.png\"}],\"regions\":[\n" + c.region +
                                 ",\n{\"name\":\"good\",\"x\":0,\"y\":0,\"width\":4,\"height\":4}]}";
        std::string log;
        auto atlas = ParseLogged(json, log);
        ASSERT_NE(atlas, nullptr) << c.what;
        EXPECT_EQ(atlas->Find("bad"), nullptr) << c.what;
        EXPECT_NE(atlas->Find("good"), nullptr) << c.what;
        EXPECT_NE(log.find(c.want), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find("atlases/Test.json:2"), std::string::npos) << c.what << ": " << log;
    }
}

TEST_F(TextureAtlasTest, LoadsPagesFromBesideTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / "pelloria-atlas-test";
    std::filesystem::create_directories(folder);
    Image page(4, 2, {0, 0, 255, 255});
    // One red pixel in a blue page. The region "dot" covers just this pixel, so sampling a
    // neighbour would show up as blue.
    page.Set(3, 1, {255, 0, 0, 255});
    ASSERT_TRUE(page.SavePng((folder / "Tiny_0.png").string()));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream((folder / "Tiny.json").string())
        << R"({"name":"Tiny","pages":[{"file":"Tiny_0.png","width":4,"height":2}],
              "regions":[{"name":"dot","page":0,"x":3,"y":1,"width":1,"height":1}]})";
    auto atlas = TextureAtlas::Load((folder / "Tiny.json").string(), true);
    ASSERT_NE(atlas, nullptr);
    const Sprite* dot = atlas->Find("dot");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(atlas->PageImage(0), nullptr);
    // PNG is lossless, so the page image must equal the one written, pixel for pixel.
    EXPECT_EQ(*atlas->PageImage(0), page);
    // The atlas has one page, and an index past it gives null.
    EXPECT_EQ(atlas->PageImage(1), nullptr);

    auto target = RenderTarget::Create(1, 1);
    BeginTarget(*target);
    renderer->DrawSprite(*dot, {0, 0, 1, 1}, glm::vec4(1.0f));
    const Image image = EndAndRead(*target);
    EXPECT_TRUE(Near(image.At(0, 0), {255, 0, 0, 255}));

    Log::StartCapture();
    // A missing atlas file gives null as well, and the message names it.
    EXPECT_EQ(TextureAtlas::Load((folder / "Absent.json").string()), nullptr);
    EXPECT_NE(Log::StopCapture().find("Absent.json"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelloria
