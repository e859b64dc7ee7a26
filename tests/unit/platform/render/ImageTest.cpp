/*
 * Exercises Image both as a PNG codec and as a pixel buffer. Pattern() supplies a 3 x 2 picture
 * for the round trips through memory and through a file, and Huge() forges the size fields of a
 * valid PNG for the refusal tests. A failed decode comes back as an empty optional plus a log
 * message, so those tests put the call between Log::StartCapture() and Log::StopCapture() and
 * search the captured text. The last tests cover flipping, opacity, unpremultiplying and access
 * outside the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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
    // The save must leave no ".tmp" sibling next to the finished file.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto loaded = Image::LoadPng(path);
    // Removed before the assertions below, so that a failed load or a mismatch does not leave the
    // file in the temporary directory.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, original);
}

// A valid PNG whose header claims 100000 x 100000 pixels.
std::vector<std::uint8_t> Huge(std::vector<std::uint8_t> png) {
    // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte type of the IHDR
    // chunk, so width sits at byte 16 and height at byte 20. Both are big-endian: 00 01 86 A0 is
    // 0x186A0 = 100000. The rest of the file, checksum included, stays as it was.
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
        // Each case gets its own capture, so a message logged for an earlier case cannot satisfy
        // the search for "thumb.png" in a later one.
        Log::StartCapture();
        auto image = Image::DecodePng(c.bytes, "thumb.png");
        const std::string log = Log::StopCapture();
        EXPECT_FALSE(image.has_value()) << c.what;
        EXPECT_NE(log.find("thumb.png"), std::string::npos) << c.what << ": " << log;
    }
    Log::StartCapture();
    // A file that cannot be opened follows the same rule as bad bytes: no image, and a message
    // that names the path.
    EXPECT_FALSE(Image::LoadPng("no/such/picture.png").has_value());
    EXPECT_NE(Log::StopCapture().find("no/such/picture.png"), std::string::npos);
}

// A decode is bounded by the picture's header, before a pixel is decoded: exactly the limit is
// fine, one pixel more either way is refused with the source and both sizes named.
TEST(ImagePng, ADecodeIsBoundedByTheSizeInTheHeader) {
    // The sides differ so that a swap of width and height is caught: the limits 63 x 32 and 64 x
    // 31 each fall one pixel short on a single side.
    const auto png = Image(64, 32, {1, 2, 3, 255}).EncodePng();
    ASSERT_EQ(Image::ReadPngSize(png), (ImageSize{64, 32}));
    struct Case {
        ImageSize limit;
        bool decodes;
    } cases[] = {
        {{64, 32}, true},
        {{4096, 4096}, true},
        {{63, 32}, false},
        {{64, 31}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit.width) + " x " + std::to_string(c.limit.height));
        Log::StartCapture();
        auto image = Image::DecodePng(png, "Character1.png", c.limit);
        const std::string log = Log::StopCapture();
        EXPECT_EQ(image.has_value(), c.decodes) << log;
        if (c.decodes) {
            EXPECT_EQ(image->Width(), 64);
            EXPECT_EQ(image->At(5, 5), (Rgba8{1, 2, 3, 255}));
        } else {
            EXPECT_NE(log.find("Character1.png: PNG of 64 x 32 pixels is larger than " +
                               std::to_string(c.limit.width) + " x " + std::to_string(c.limit.height)),
                      std::string::npos)
                << log;
        }
    }
    // A header claiming 100000 x 100000 is refused by its size, not by the data that would follow.
    Log::StartCapture();
    // The forged picture exceeds the limit on both sides. Matching the full message, not just the
    // source name, proves that the size check refused it and not a later decoding error.
    EXPECT_FALSE(Image::DecodePng(Huge(png), "gallery.png", ImageSize{4096, 4096}));
    EXPECT_NE(Log::StopCapture().find("gallery.png: PNG of 100000 x 100000 pixels is larger than 4096 x 4096"),
              std::string::npos);
}

TEST(ImagePng, TheSizeIsReadOnlyFromAHeaderThatComesFirst) {
    const auto png = Image(3, 7).EncodePng();
    auto noHeader = png;
    noHeader[12] = 'X';  // the first chunk is not IHDR: a decoder would take its size elsewhere
    auto wideSide = png;
    // Byte 16 is the most significant byte of the width, so 3 becomes 0x80000003, which would turn
    // negative in a signed 32-bit int.
    wideSide[16] = 0x80;  // beyond 2^31 - 1, no PNG side at all
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<ImageSize> size;
    } cases[] = {
        {"a PNG", png, ImageSize{3, 7}},
        {"only the signature", std::vector<std::uint8_t>(png.begin(), png.begin() + 8), std::nullopt},
        {"IHDR not first", noHeader, std::nullopt},
        {"a side beyond 31 bits", wideSide, std::nullopt},
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Image::ReadPngSize(c.bytes), c.size) << c.what;
}

// The fuzz seeds are small real PNGs of every colour type: each decodes to straight RGBA.
TEST(ImagePng, EveryKindOfPngDecodesToStraightRgba) {
    // Expected pixels are straight RGBA at 8 bits a channel, whatever the file stores. Grey is
    // copied to all three colour channels, files without transparency give alpha 255, and a pixel
    // made transparent by its file keeps its colour, as in {2, 2, 2, 0} and {255, 0, 0, 0}.
    struct Case {
        const char* file;
        int x, y;
        Rgba8 pixel;
    } cases[] = {
        {"gray1.png", 0, 0, {255, 255, 255, 255}},
        {"gray1.png", 1, 0, {0, 0, 0, 255}},
        {"gray8.png", 2, 1, {120, 120, 120, 255}},
        {"gray16.png", 1, 0, {35, 35, 35, 255}},
        {"grayalpha8.png", 3, 0, {120, 120, 120, 135}},
        {"rgb8.png", 1, 2, {50, 160, 200, 255}},
        {"rgb8-trns.png", 2, 0, {2, 2, 2, 0}},
        {"rgba16.png", 4, 1, {15, 7, 1, 255}},
        {"palette-trns.png", 0, 0, {255, 0, 0, 0}},
        {"palette-trns.png", 1, 0, {0, 255, 0, 128}},
        {"palette-trns.png", 4, 2, {200, 100, 50, 255}},
        {"rgba8-interlaced.png", 8, 6, {160, 120, 7, 247}},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(PELLORIA_TEST_DIR) + "/fuzz/images/" + c.file;
        Log::StartCapture();
        const auto image = Image::LoadPng(path);
        const std::string log = Log::StopCapture();
        // Has to be an ASSERT, because the next line dereferences the image.
        ASSERT_TRUE(image) << c.file << ": " << log;
        const Rgba8 p = image->At(c.x, c.y);
        EXPECT_EQ(p, c.pixel) << c.file << " at " << c.x << "," << c.y << ": " << int(p.r) << " " << int(p.g) << " "
                              << int(p.b) << " " << int(p.a);
    }
}

TEST(ImagePixels, FlipOpaqueAndUnpremultiply) {
    Image image = Pattern();
    image.FlipVertically();
    // Pattern() has two rows, so a flip swaps them: the pixel set at (0, 1) is now at (0, 0) and
    // the other way round. Columns stay put.
    EXPECT_EQ(image.At(0, 0), (Rgba8{10, 20, 30, 0}));
    EXPECT_EQ(image.At(0, 1), (Rgba8{255, 0, 0, 255}));

    Image opaque = Pattern();
    opaque.ForceOpaque();
    EXPECT_EQ(opaque.At(1, 1), (Rgba8{200, 150, 100, 255}));

    struct Case {
        Rgba8 premultiplied, straight;
    };
    // Unpremultiplying divides colour by alpha: 64 * 255 / 128 = 127.5 rounds to 128, and 90 * 255
    // / 60 = 382.5 is held at 255. Alpha itself is unchanged, and at alpha 0 the colour becomes 0,
    // which avoids a division by zero.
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
    // Both writes lie outside the 2 x 2 picture, one to the left and one to the right, and must be
    // dropped. A read outside gives a default Rgba8 instead of a neighbouring pixel.
    image.Set(-1, 0, {9, 9, 9, 9});
    image.Set(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.At(5, 5), Rgba8{});
    EXPECT_EQ(image.At(1, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_TRUE(Image(0, 5).Empty());
    // An image without pixels has no PNG form; the encoder reports this with an empty byte vector.
    EXPECT_TRUE(Image().EncodePng().empty());
}

}  // namespace
}  // namespace pelloria
