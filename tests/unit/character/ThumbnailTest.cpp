#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CharacterRig.h"
#include "TempDir.h"
#include "character/Thumbnail.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria::test {
namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real PNG whose header is made to claim `width` x `height`: what a decoder would have to
// allocate, whatever the data after it.
std::vector<std::uint8_t> Claiming(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
    for (auto [at, v] : {std::pair{16, width}, std::pair{20, height}}) {
        for (int i = 0; i < 4; ++i) png[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    return png;
}

// The slot lists decode what the store holds: the sizes the game writes come back, anything
// larger than a thumbnail can be is refused by its header, named by its file, and left on disk.
TEST(Thumbnail, StoredThumbnailsDecodeOnlyWithinTheSizeTheGameWrites) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    TempDir dir;
    auto prefs = Preferences::Open(dir.Path());
    auto settings = SaveSettings::Load();
    ASSERT_TRUE(prefs && settings);
    const auto background = Image(608, 428, {20, 40, 60, 255}).EncodePng();
    const auto edited = Image(640, 720, {200, 100, 50, 255}).EncodePng();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::optional<ImageSize> shown;
    } cases[] = {
        {"a background's", background, ImageSize{608, 428}},
        {"an edited character's", edited, ImageSize{640, 720}},
        {"the largest allowed", Image(2048, 16).EncodePng(), ImageSize{2048, 16}},
        {"16384 x 16384", Claiming(edited, 16384, 16384), std::nullopt},
        {"one pixel too wide", Claiming(edited, 2049, 720), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::StartCapture();
        {
            SaveData save(*prefs, dir.Path(), *settings);
            save.Load();
            SaveData::Character record;
            record.slotId = 1;
            record.thumbnail = {1};
            ASSERT_TRUE(save.SaveCharacterSlot(record));
        }
        const std::string file = dir.Path() + "/Character1.png";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        }
        SaveData save(*prefs, dir.Path(), *settings);
        save.Load();
        ASSERT_TRUE(save.CharacterSlots()[1]);
        const auto sprite = ThumbnailSpriteOf(*save.CharacterSlots()[1]);
        const std::string log = Log::StopCapture();
        if (c.shown) {
            ASSERT_TRUE(sprite) << log;
            EXPECT_EQ(sprite->width, c.shown->width);
            EXPECT_EQ(sprite->height, c.shown->height);
        } else {
            EXPECT_FALSE(sprite);
            EXPECT_NE(log.find("Character1.png: PNG of " + std::to_string(Image::ReadPngSize(c.file)->width)),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("larger than 2048 x 2048"), std::string::npos) << log;
        }
        // Refused or shown, the stored picture and its record stay as they were.
        EXPECT_EQ(FileBytes(file), c.file);
        EXPECT_TRUE(save.CharacterSlots()[1]);
        EXPECT_TRUE(save.DamagedValues().empty());
    }
}

}  // namespace
}  // namespace pelloria::test
