/*
 * Checks how sprites become atlas pages: trimming, edge extrusion, page groups, colour bleeding,
 * and the files written for a whole folder. Most tests paint small images in memory, pass them to
 * BuildAtlas and compare the regions and page pixels that come back. The folder test goes through
 * the disk instead, baking SVG sources twice and comparing the outputs byte by byte. The last test
 * covers the SVG renderer on its own.
 */
#include "Atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Bake.h"
#include "SvgRenderer.h"

namespace fs = std::filesystem;

namespace pelloria::baker {
namespace {

// Paints an opaque block whose red channel is the given value and leaves the other pixels as the
// Image constructor made them, which the trim tests need to be transparent. Right and Bottom are
// exclusive: block {10, 5, 7, 9} fills x 10 to 16 and y 5 to 13.
Image WithOpaqueBlock(int w, int h, Rect block, std::uint8_t value) {
    Image img(w, h);
    for (int y = block.y; y < block.Bottom(); ++y)
        for (int x = block.x; x < block.Right(); ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = value;
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
        }
    return img;
}

struct TrimCase {
    const char* what;
    int w, h;
    // Both the input and the expected answer: its size must become the region's size and its
    // corner the region's offset.
    Rect block;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RegionKeepsOnlyVisiblePixelsAndRemembersWhereTheySat) {
    const TrimCase& c = GetParam();
    SpriteSource s;
    s.name = "sprite";
    // The red value 200 marks the block, so the packed pixel can be recognised on the page.
    s.image = WithOpaqueBlock(c.w, c.h, c.block, 200);
    auto atlas = BuildAtlas("Test", {s}, AtlasSettings{});
    ASSERT_TRUE(atlas);
    const AtlasRegion* r = FindRegion(*atlas, "sprite");
    ASSERT_NE(r, nullptr);
    // A region holds two positions: x and y on the page, offset in the untrimmed sprite. For
    // "centre" the region is 7 x 9 with offset (10, 5) and original size 40 x 30, enough to draw
    // it where it was.
    EXPECT_EQ(r->width, c.block.width) << c.what;
    EXPECT_EQ(r->height, c.block.height) << c.what;
    EXPECT_EQ(r->offsetX, c.block.x) << c.what;
    EXPECT_EQ(r->offsetY, c.block.y) << c.what;
    EXPECT_EQ(r->originalWidth, c.w) << c.what;
    EXPECT_EQ(r->originalHeight, c.h) << c.what;
    // The packed pixels are the sprite's own.
    const Image& page = atlas->pages[static_cast<std::size_t>(r->page)];
    EXPECT_EQ(page.At(r->x, r->y)[0], 200) << c.what;
    // The last pixel inside the region, hence the - 1. Together with the first pixel it shows that
    // the block was copied whole and not shifted.
    EXPECT_EQ(page.At(r->x + r->width - 1, r->y + r->height - 1)[3], 255) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTest,
                         ::testing::Values(TrimCase{"centre", 40, 30, {10, 5, 7, 9}}, TrimCase{"touches top-left", 20, 20, {0, 0, 3, 4}},
                                           TrimCase{"touches bottom-right", 20, 20, {15, 12, 5, 8}},
                                           TrimCase{"fills everything", 12, 9, {0, 0, 12, 9}}, TrimCase{"one pixel", 50, 50, {49, 0, 1, 1}}));

TEST(Atlas, NineSliceSpritesAreNotTrimmedAndEdgesAreExtrudedIntoThePadding) {
    SpriteSource s;
    s.name = "panel";
    s.image = WithOpaqueBlock(16, 16, {4, 4, 8, 8}, 90);
    s.border = {3, 3, 3, 3};
    // Borders are measured from the full image's edges, so cutting the empty 4-pixel rim would
    // move the slices. The width must stay 16, not shrink to the block's 8.
    s.trim = false;
    auto atlas = BuildAtlas("Test", {s}, AtlasSettings{});
    ASSERT_TRUE(atlas);
    const AtlasRegion& r = atlas->regions[0];
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.offsetX, 0);
    SpriteSource solid;
    solid.name = "solid";
    solid.image = WithOpaqueBlock(5, 5, {0, 0, 5, 5}, 77);
    auto a2 = BuildAtlas("Test", {solid}, AtlasSettings{});
    ASSERT_TRUE(a2);
    const AtlasRegion& q = a2->regions[0];
    const Image& page = a2->pages[0];
    // One pixel left of the region repeats the edge colour, and the pixel diagonally past the last
    // corner is opaque as well, so sampling slightly outside does not pick up emptiness.
    EXPECT_EQ(page.At(q.x - 1, q.y)[0], 77);
    EXPECT_EQ(page.At(q.x + q.width, q.y + q.height)[3], 255);
}

TEST(Atlas, DuplicateNamesAreAnError) {
    SpriteSource a;
    a.name = "same";
    a.image = WithOpaqueBlock(4, 4, {0, 0, 4, 4}, 1);
    // Regions are looked up by name, so two sprites called the same could not be told apart; the
    // build gives no atlas at all.
    EXPECT_FALSE(BuildAtlas("Test", {a, a}, AtlasSettings{}).has_value());
}

TEST(Atlas, AGroupPackedFirstGetsPagesOfItsOwn) {
    // Everything would fit one page; the first group still keeps its page to itself, so a screen
    // that draws only that group loads one page.
    std::vector<SpriteSource> sprites;
    // Groups are interleaved, and a group 1 name comes first both in the list and in the alphabet,
    // so neither order alone would put group 0 on page 0. The first entry spells out std::pair so
    // that the element type can be deduced.
    for (const auto& [name, group] : {std::pair{"a_shirt", 1}, {"body", 0}, {"z_hat", 1}, {"face", 0}}) {
        SpriteSource s;
        s.name = name;
        s.image = WithOpaqueBlock(8, 8, {0, 0, 8, 8}, 200);
        s.packGroup = group;
        sprites.push_back(std::move(s));
    }
    auto atlas = BuildAtlas("Test", sprites, AtlasSettings{});
    ASSERT_TRUE(atlas.has_value());
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(FindRegion(*atlas, "body")->page, 0);
    EXPECT_EQ(FindRegion(*atlas, "face")->page, 0);
    EXPECT_EQ(FindRegion(*atlas, "a_shirt")->page, 1);
    EXPECT_EQ(FindRegion(*atlas, "z_hat")->page, 1);
    // Each page is cut to what it holds.
    EXPECT_EQ(atlas->pages[0].width, 64);
}

TEST(Atlas, TransparentPixelsTakeTheColourOfTheirNeighbours) {
    Image img = WithOpaqueBlock(6, 6, {2, 2, 2, 2}, 180);
    // Texture filtering mixes neighbouring texels, so black behind transparent pixels would show
    // as a dark fringe.
    BleedColour(img);
    EXPECT_EQ(img.At(1, 2)[0], 180);
    // Only the colour spreads; alpha stays 0, so the sprite's shape does not change.
    EXPECT_EQ(img.At(1, 2)[3], 0);
    // The corner lies two steps from the block at (2, 2), so the colour has to travel beyond the
    // direct neighbours.
    EXPECT_EQ(img.At(0, 0)[0], 180);
}

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Atlas, BakingAFolderTwiceGivesTheSameBytes) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("pelloria_baker_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path src = root / "Icons";
    fs::create_directories(src);
    {
        // Each temporary stream is closed at the end of its statement, so the sources are complete
        // on disk before the bake reads them.
        std::ofstream(src / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><circle cx="20" cy="20" r="12" fill="#3a8"/></svg>)";
        std::ofstream(src / "bar.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 16"><rect x="4" y="2" width="50" height="9" rx="4" fill="#e74" opacity="0.6"/></svg>)";
        std::ofstream(src / "bar.json") << R"({"border":[5,5,3,3],"pivot":[0,1]})";
        std::ofstream(src / "_atlas.json") << R"({"sd":true})";
    }
    const fs::path out1 = root / "out1", out2 = root / "out2";
    fs::create_directories(out1);
    fs::create_directories(out2);
    ASSERT_TRUE(BakeAtlasFolder(src, out1));
    ASSERT_TRUE(BakeAtlasFolder(src, out2));
    for (const char* f : {"Icons.json", "Icons_0.png", "Icons_0.rgba.lz4", "Icons_0.bc3.lz4", "Icons.sd.json", "Icons.sd_0.png",
                          "Icons.sd_0.rgba.lz4", "Icons.sd_0.bc3.lz4"}) {
        // Existence is asserted first, because two missing files would both read as empty and
        // compare equal.
        ASSERT_TRUE(fs::exists(out1 / f)) << f;
        EXPECT_EQ(ReadAll(out1 / f), ReadAll(out2 / f)) << f;
    }
    const std::string json = ReadAll(out1 / "Icons.json");
    EXPECT_NE(json.find("\"border\":[5,5,3,3]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"originalWidth\":64"), std::string::npos) << json;
    // The half-size set comes from the "sd" setting: the bar's 64-wide viewBox becomes 32.
    EXPECT_NE(ReadAll(out1 / "Icons.sd.json").find("\"originalWidth\":32"), std::string::npos);
    EXPECT_NE(json.find(R"("packed":{"rgba":"Icons_0.rgba.lz4","bc3":"Icons_0.bc3.lz4"})"), std::string::npos) << json;
    fs::remove_all(root);
}

TEST(SvgRenderer, RendersTheViewBoxAtTheScaleWithStraightAlpha) {
    auto r = RenderSvgText(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -20 30 10"><rect x="-10" y="-20" width="30" height="10" fill="#ff8000" fill-opacity="0.5"/></svg>)", 2.0, "test");
    ASSERT_TRUE(r);
    // The viewBox is 30 x 10 units and the scale 2, giving 60 x 20 pixels, while viewX stays in
    // unscaled SVG units.
    EXPECT_EQ(r->image.width, 60);
    EXPECT_EQ(r->image.height, 20);
    EXPECT_DOUBLE_EQ(r->viewX, -10);
    const std::uint8_t* p = r->image.At(30, 10);
    // Straight alpha keeps red at 255 under half opacity; premultiplied it would be about 128. The
    // tolerances allow for 8-bit rounding.
    EXPECT_NEAR(p[0], 255, 1);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_NEAR(p[3], 128, 1);
    // Text that does not parse gives an empty result, not a blank image.
    EXPECT_FALSE(RenderSvgText("<svg", 1.0, "broken").has_value());
}

}  // namespace
}  // namespace pelloria::baker
