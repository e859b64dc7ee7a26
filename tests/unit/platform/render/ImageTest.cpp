#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace pelloria {
namespace {

Image Pattern() {
    // Every channel value differs per pixel, alpha included, so a swapped channel or a lost
    // alpha shows up.
    Image image(3, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 255, 0, 128});
    image.Set(2, 0, {0, 0, 255, 1});
    image.Set(0, 1, {10, 20, 30, 0});
    image.Set(1, 1, {200, 150, 100, 50});
    image.Set(2, 1, {255, 255, 255, 255});
    return image;
}

TEST(ImagePng, EncodeThenDecodeGivesTheSamePixels) {
    const Image original = Pattern();
    const auto bytes = original.EncodePng();
    ASSERT_FALSE(bytes.empty());
    auto decoded = Image::DecodePng(bytes, "round trip");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, original);
}

TEST(ImagePng, SaveThenLoadThroughAFile) {
    const auto path = (std::filesystem::temp_directory_path() / "pelloria-image-test.png").string();
    const Image original = Pattern();
    ASSERT_TRUE(original.SavePng(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto loaded = Image::LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, original);
}

// A valid PNG whose header claims 100000 x 100000 pixels.
std::vector<std::uint8_t> Huge(std::vector<std::uint8_t> png) {
    for (std::size_t at : {16u, 20u}) {
        png[at] = 0x00, png[at + 1] = 0x01, png[at + 2] = 0x86, png[at + 3] = 0xA0;
    }
    return png;
}

TEST(ImagePng, BadDataIsRefusedWithAMessageNamingTheSource) {
    const auto good = Pattern().EncodePng();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"absurd size in the header", Huge(good)},
    };
    for (const auto& c : cases) {
        Log::StartCapture();
        auto image = Image::DecodePng(c.bytes, "thumb.png");
        const std::string log = Log::StopCapture();
        EXPECT_FALSE(image.has_value()) << c.what;
        EXPECT_NE(log.find("thumb.png"), std::string::npos) << c.what << ": " << log;
    }
    Log::StartCapture();
    EXPECT_FALSE(Image::LoadPng("no/such/picture.png").has_value());
    EXPECT_NE(Log::StopCapture().find("no/such/picture.png"), std::string::npos);
}

TEST(ImagePixels, FlipOpaqueAndUnpremultiply) {
    Image image = Pattern();
    image.FlipVertically();
    EXPECT_EQ(image.At(0, 0), (Rgba8{10, 20, 30, 0}));
    EXPECT_EQ(image.At(0, 1), (Rgba8{255, 0, 0, 255}));

    Image opaque = Pattern();
    opaque.ForceOpaque();
    EXPECT_EQ(opaque.At(1, 1), (Rgba8{200, 150, 100, 255}));

    struct Case {
        Rgba8 premultiplied, straight;
    };
    const Case cases[] = {
        {{128, 64, 0, 128}, {255, 128, 0, 128}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{5, 5, 5, 0}, {0, 0, 0, 0}},   // no coverage, no colour
        {{90, 90, 90, 60}, {255, 255, 255, 60}},  // rounding never overflows
        {{12, 34, 56, 255}, {12, 34, 56, 255}},
    };
    for (const auto& c : cases) {
        Image one(1, 1, c.premultiplied);
        one.Unpremultiply();
        EXPECT_EQ(one.At(0, 0), c.straight);
    }
}

TEST(ImagePixels, OutOfRangeAccessIsHarmless) {
    Image image(2, 2, {1, 2, 3, 4});
    image.Set(-1, 0, {9, 9, 9, 9});
    image.Set(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.At(5, 5), Rgba8{});
    EXPECT_EQ(image.At(1, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_TRUE(Image(0, 5).Empty());
    EXPECT_TRUE(Image().EncodePng().empty());
}

}  // namespace
}  // namespace pelloria
