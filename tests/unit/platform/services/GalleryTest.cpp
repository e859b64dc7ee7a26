/*
 * Checks the local gallery: saving pictures into albums, finding the desktop's pictures folder,
 * making thumbnails and picking a picture through the overlay. The tests work on real files in
 * temporary folders, with small PNG pictures encoded on the spot. Saved files are read back byte
 * for byte, and refused input is checked by what is returned and, in places, by what is found on
 * disk. The picker is driven by taps and frames like any other overlay, and its answers are
 * gathered in a vector.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/services/LocalGallery.h"
#include "platform/services/ServiceFiles.h"

namespace pelloria::test {
namespace {
namespace fs = std::filesystem;

// A picture of one colour, encoded in memory.
std::vector<std::uint8_t> Png(int w, int h, Rgba8 colour) { return Image(w, h, colour).EncodePng(); }

std::vector<std::uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Sorted, because a directory iterator gives its entries in no particular order.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GalleryTest : public ServicesTest {};

// Saves two different pictures under one name. The second gets _2 before its extension, and the
// first must keep its bytes.
TEST_F(GalleryTest, SaveWritesWholeFilesIntoTheAlbumAndKeepsEarlierOnes) {
    LocalGallery gallery;
    const auto first = Png(4, 3, {255, 0, 0, 255});
    const auto second = Png(2, 2, {0, 0, 255, 255});
    const auto a = gallery.SaveImage(first, "Tessaly", "TSY_20240501_093000.png");
    const auto b = gallery.SaveImage(second, "Tessaly", "TSY_20240501_093000.png");
    ASSERT_TRUE(a && b);
    const fs::path album = fs::path(env.picturesDir) / "Tessaly";
    EXPECT_EQ(fs::path(*a), album / "TSY_20240501_093000.png");
    EXPECT_EQ(fs::path(*b), album / "TSY_20240501_093000_2.png");
    // Nothing half-written or temporary is left beside them.
    EXPECT_EQ(Names(album), (std::vector<std::string>{"TSY_20240501_093000.png", "TSY_20240501_093000_2.png"}));
    EXPECT_EQ(FileBytes(*a), first);
    EXPECT_EQ(FileBytes(*b), second);
    EXPECT_EQ(gallery.LoadImageFile(*b), std::optional(second));

    std::string error;
    const auto listed = ListPictureFolder(album.string(), 10, &error);
    ASSERT_TRUE(listed) << error;
    std::vector<std::string> listedNames;
    for (const auto& e : *listed) listedNames.push_back(e.name);
    EXPECT_EQ(listedNames.size(), 2u);
    // Searches the list instead of comparing it whole, so the order of the listing is left open
    // here.
    EXPECT_NE(std::find(listedNames.begin(), listedNames.end(), "TSY_20240501_093000_2.png"), listedNames.end());
}

// Covers names that would lead out of the album, names with a separator, empty names and bytes
// that are no PNG. Each has to come back without a path.
TEST_F(GalleryTest, SaveRefusesUnsafeNamesAndNonPictures) {
    struct Case {
        const char* album;
        const char* file;
        bool png;
    };
    const Case cases[] = {{"..", "x.png", true}, {"Tessaly", "../x.png", true}, {"a/b", "x.png", true},
                          {"Tessaly", "", true}, {"", "x.png", true},          {"Tessaly", "x.png", false}};
    LocalGallery gallery;
    const auto png = Png(2, 2, {1, 2, 3, 255});
    // Nine bytes, one more than the PNG signature, so the data is refused for its content and not
    // for being too short to hold a signature.
    const std::vector<std::uint8_t> notPng = {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', '!'};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.album) + " / " + c.file);
        EXPECT_FALSE(gallery.SaveImage(c.png ? png : notPng, c.album, c.file));
    }
    // This is where the album name ".." would have put the file. The next line looks for the
    // picture that was refused for its bytes.
    EXPECT_FALSE(fs::exists(fs::path(env.picturesDir).parent_path() / "x.png"));
    EXPECT_FALSE(fs::exists(fs::path(env.picturesDir) / "Tessaly" / "x.png"));
}

TEST_F(GalleryTest, PicturesFolderFollowsTheDesktop) {
    // A home with a translated pictures folder named in user-dirs.dirs, and one without.
    const fs::path named = fs::path(tmp.Path()) / "named", plain = fs::path(tmp.Path()) / "plain";
    fs::create_directories(named / ".config");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(named / ".config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        const char* xdg;  // null: unset
        std::string home;  // empty: unset
        std::string expected;
    };
    // An absolute XDG_PICTURES_DIR wins. A relative one is ignored and gives the same result as
    // none, which is Pictures below the home folder. The home with a user-dirs.dirs file gives
    // Bilder, with $HOME filled in, and without a home the result is empty.
    const Case cases[] = {{"/data/pics", plain.string(), "/data/pics"},
                          {"relative/pics", plain.string(), (plain / "Pictures").string()},
                          {nullptr, plain.string(), (plain / "Pictures").string()},
                          {nullptr, named.string(), (named / "Bilder").string()},
                          {nullptr, "", ""}};
    // Copies the value into a string, since the pointer from getenv may not survive a later
    // setenv.
    const auto save = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // An empty optional unsets the variable. This sets up each case as well as putting the old
    // values back at the end.
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    const auto oldHome = save("HOME"), oldXdg = save("XDG_PICTURES_DIR"), oldConfig = save("XDG_CONFIG_HOME");
    // With this variable unset, the user-dirs.dirs file is looked for in .config below each case's
    // home.
    unsetenv("XDG_CONFIG_HOME");
    for (const Case& c : cases) {
        restore("XDG_PICTURES_DIR", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home.empty() ? std::nullopt : std::optional(c.home));
        // An EXPECT and not an ASSERT: a failing case must not leave the test before the variables
        // are put back.
        EXPECT_EQ(DesktopPicturesDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
    }
    restore("HOME", oldHome);
    restore("XDG_PICTURES_DIR", oldXdg);
    restore("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(GalleryTest, ThumbnailsAreSmallCopiesOfRealPictures) {
    const fs::path dir = tmp.Path();
    // Writes the bytes to a named file and returns its path. The stream closes at the end of its
    // statement, so the file is complete when MakeThumbnail opens it.
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    auto wide = Png(400, 200, {10, 200, 30, 255});
    // The longer side is brought down to 192 and the other follows in proportion: 200 * 192 / 400
    // = 96.
    auto thumb = MakeThumbnail(write("wide.png", wide), 192);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->Width(), 192);
    EXPECT_EQ(thumb->Height(), 96);
    EXPECT_EQ(thumb->At(50, 50), (Rgba8{10, 200, 30, 255}));
    // A header claiming a picture too large to hold, and a truncated file, give none.
    auto huge = Png(8, 8, {0, 0, 0, 255});
    // Byte 16 is the highest byte of the width in the PNG header, after 8 bytes of signature and 8
    // of chunk length and type. It turns the width from 8 into 0x7f000008, which is 2130706440.
    huge[16] = 0x7f;  // width > 2 billion
    EXPECT_FALSE(MakeThumbnail(write("huge.png", huge), 192));
    // Forty bytes keep the signature and the whole header chunk, 33 bytes together, but no
    // complete chunk after them. The size can still be read while the pixels are missing.
    wide.resize(40);
    EXPECT_FALSE(MakeThumbnail(write("cut.png", wide), 192));
}

// Any picture of the gallery is offered, but one larger than the studio can show is refused by its
// header (named, with its size) before it costs a decode; the file stays as it was.
TEST_F(GalleryTest, ThumbnailsAreMadeOnlyOfPicturesWithinTheGalleryLimit) {
    const fs::path dir = tmp.Path();
    // One picture is exactly as high as the limit and must pass; the other is one pixel wider than
    // allowed and must not.
    struct Case {
        const char* name;
        int width, height;
        bool shown;
    } cases[] = {
        {"tall.png", 16, Gallery::PictureLimit.height, true},
        {"too-wide.png", Gallery::PictureLimit.width + 1, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = Png(c.width, c.height, {1, 2, 3, 255});
        const fs::path file = dir / c.name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        Log::StartCapture();
        const auto thumb = MakeThumbnail(file.string(), 192);
        const std::string log = Log::StopCapture();
        EXPECT_EQ(thumb.has_value(), c.shown) << log;
        if (!c.shown) {
            // The numbers are written out: 4097 is the width limit plus one. A change to
            // PictureLimit needs a new text here.
            EXPECT_NE(log.find(file.string() + ": PNG of 4097 x 16 pixels is larger than 4096 x 4096"),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(FileBytes(file), png);
    }
}

// Walks through the picker with one real choice and one cancelled one. Each must give exactly one
// answer.
TEST_F(GalleryTest, PickerListsFoldersAndPicturesAndAnswersOnce) {
    LocalGallery gallery;
    ASSERT_TRUE(gallery.SaveImage(Png(2, 2, {9, 9, 9, 255}), "Tessaly", "TSY_1.png"));
    ASSERT_TRUE(gallery.SaveImage(Png(2, 2, {9, 9, 9, 255}), "Holiday", "beach.png"));
    // Listed in spite of its content, so the listing goes by the file's name and leaves the
    // decoding for later; notes.txt is left out.
    std::ofstream(fs::path(env.picturesDir) / "top.png") << "not really a picture";
    std::ofstream(fs::path(env.picturesDir) / "notes.txt") << "text";

    std::vector<std::optional<std::string>> answers;
    gallery.PickImage("", "image/*", [&](std::optional<std::string> p) { answers.push_back(std::move(p)); });
    Frame();
    auto* picker = Find("ServicesOverlay/GalleryPicker")->Find<GalleryPicker>();
    ASSERT_TRUE(picker);
    const auto names = [&] {
        std::vector<std::string> n;
        for (const auto& e : picker->Entries()) n.push_back(e.name + (e.folder ? "/" : ""));
        return n;
    };
    // Folders come first, each group in order of name, although Tessaly was created before
    // Holiday. Tile numbers follow this list: 0 is Holiday, 1 is Tessaly and 2 is top.png.
    EXPECT_EQ(names(), (std::vector<std::string>{"Holiday/", "Tessaly/", "top.png"}));
    // Into the album, up again, and into the album to pick its picture.
    Tap(picker->Tile(1)->GetElement());
    EXPECT_EQ(names(), (std::vector<std::string>{"TSY_1.png"}));
    EXPECT_EQ(picker->Folder(), (fs::path(env.picturesDir) / "Tessaly").string());
    ASSERT_TRUE(Tap("ServicesOverlay/GalleryPicker/upButton"));
    EXPECT_EQ(names().size(), 3u);
    // Tile 2 shows top.png, a picture, so its folder mark has to be off after the way back up.
    EXPECT_FALSE(picker->Tile(2)->GetElement().Find<GalleryTile>()->folderMark->ActiveSelf());
    // Tile 1 opens Tessaly again, where the list is rebuilt and tile 0 is now TSY_1.png.
    Tap(picker->Tile(1)->GetElement());
    Tap(picker->Tile(0)->GetElement());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::optional((fs::path(env.picturesDir) / "Tessaly" / "TSY_1.png").string()));
    EXPECT_FALSE(Find("ServicesOverlay/GalleryPicker"));

    // The first picker is gone by now, so its pointer must not be used any more. Cancelling this
    // second one adds an empty answer to the same vector, at index 1.
    gallery.PickImage("", "image/*", [&](std::optional<std::string> p) { answers.push_back(std::move(p)); });
    Frame();
    ASSERT_TRUE(Tap("ServicesOverlay/GalleryPicker/cancelButton"));
    Frame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::nullopt);
}

}  // namespace
}  // namespace pelloria::test
