/*
 * Checks the packed page format by packing known bytes with PackPage() and unpacking them with
 * UnpackPage(), for plain RGBA pixels and for BC3 blocks. Damaged copies of a good file must then
 * be refused, with the cause written to the error string passed in by the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/render/PackedPage.h"

namespace pelloria {
namespace {

std::vector<std::uint8_t> Gradient(std::size_t n) {
    std::vector<std::uint8_t> raw(n);
    // Steps of 1 and 2 (0, 1, 2, 4, 5, 7) that wrap past 255, so shifted or missing bytes show up.
    for (std::size_t i = 0; i < n; ++i) raw[i] = static_cast<std::uint8_t>(i * 7 / 5);
    return raw;
}

TEST(PackedPageTest, PixelsAndBlocksComeBackExactlyAsPacked) {
    const auto rgba = Gradient(8 * 4 * 4);
    std::string error;
    auto pixels = UnpackPage(PackPage(PackedFormat::Rgba8, 8, 4, rgba), error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->compressedFormat, 0u);
    ASSERT_EQ(pixels->rgba.Width(), 8);
    EXPECT_EQ(std::memcmp(pixels->rgba.Data(), rgba.data(), rgba.size()), 0);

    // BC3: a 16-byte block for every 4 x 4 pixels, a partial block counting whole.
    EXPECT_EQ(Bc3Size(8, 4), 32u);
    // 5 x 5 pixels round up to 2 x 2 blocks, 4 * 16 = 64 bytes.
    EXPECT_EQ(Bc3Size(5, 5), 64u);
    const auto blocks = Gradient(Bc3Size(8, 8));
    auto bc3 = UnpackPage(PackPage(PackedFormat::Bc3, 8, 8, blocks), error);
    ASSERT_TRUE(bc3) << error;
    EXPECT_EQ(bc3->compressedFormat, kGlCompressedRgbaS3tcDxt5);
    EXPECT_EQ(bc3->width, 8);
    EXPECT_EQ(bc3->blocks, blocks);
}

TEST(PackedPageTest, ADamagedFileIsRefusedWithItsCause) {
    const auto good = PackPage(PackedFormat::Rgba8, 4, 4, Gradient(64));
    ASSERT_FALSE(good.empty());
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto zeroedData = good;
    // The first 32 bytes stay intact so that the refusal comes from the data and not from the
    // header checks.
    std::fill(zeroedData.begin() + 32, zeroedData.end(), 0);  // a back reference to nowhere
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* cause;
    };
    // Each damage touches one thing, so each cause is tested alone. With one side changed from 4
    // to 5 the page needs 5 * 4 * 4 = 80 bytes, but only 64 were packed.
    const Case cases[] = {
        {"empty", {}, "not a packed page"},
        {"a PNG", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}, "not a packed page"},
        {"newer version", with(4, 2), "version 2"},
        {"unknown format", with(8, 9), "format 9"},
        {"size that does not fit the data", with(12, 5), "does not fit"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "cut short"},
        {"damaged data", zeroedData, "damaged"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UnpackPage(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
    }
    // Raw bytes of the wrong length are not packed at all.
    EXPECT_TRUE(PackPage(PackedFormat::Bc3, 4, 4, Gradient(15)).empty());
}

}  // namespace
}  // namespace pelloria
