/*
 * Bakes a tiny character from SVG art, writes the CSV tables a game would have, renders the
 * wardrobe sheets and judges them from outside. Widths in the PNG headers tell how many cells a
 * sheet has, the presence of a file tells which sheets were drawn, and the log tells which parts
 * were flagged. The steps have a fixed order: art first, then BakeCharacter, then the tables, then
 * RenderWardrobeSheets, which works on the assets directory the earlier steps filled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Bake.h"
#include "Preview.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pelloria::baker {
namespace {

// A body and one slot for hats; one pose.
constexpr const char* kRig = R"({
  "name": "test",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 400}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"}, {"name": "hat", "bone": "body"}],
  "animations": {"pose/01": {"bones": {"body": {"rotate": [{"time": 0, "value": 10}, {"time": 0.5, "value": 10}]}}}}
})";
// Covers x -60 to 60 and y -700 to -300. The tails in the last test are placed against these
// edges.
constexpr const char* kTorso = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -960 1000 1000"><rect x="-60" y="-700" width="120" height="400" fill="#ddd"/></svg>)";
// Spans y -900 to -840, well above the torso's top edge at -700, so the two do not overlap.
constexpr const char* kHat = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -960 1000 1000"><rect x="-80" y="-900" width="160" height="60" fill="#aaa"/></svg>)";

// One line of PartsData.csv. Only the id, the sub type, the slot and the resource vary, and the
// icon name is built from the id. The line ends in a newline, so rows can simply be added
// together.
std::string PartRow(int id, const char* sub, const char* slot, const char* resource) {
    return std::to_string(id) + "," + sub + ",None,B,B,B,B,B,Cuty,None,None,None,None,Red,0,0,0,0,None,0,0,0," + slot + "," + resource +
           ",icon_" + std::to_string(id) + "\n";
}

// Reads the width straight from the PNG header: after the 8-byte signature and the length and type
// of the first chunk, bytes 16 to 19 hold it, highest byte first, so 0, 0, 2, 0 means 512. A file
// that is missing or shorter than 24 bytes gives -1.
int PngWidth(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    return in ? (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19] : -1;
}

class WardrobeSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("pelloria_wardrobe_sheet_test_" + std::to_string(::getpid()));
        // Removes what a run that ended before TearDown may have left under the same process id.
        fs::remove_all(root);
        Write("art/rig.json", kRig);
        Write("art/skins/character/torso/torso.svg", kTorso);
        Write("art/skins/default/hat/hat_001.svg", kHat);
        Write("art/skins/default/hat/hat_002.svg", kHat);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates the folders on the way and replaces an existing file, which is how the last test
    // swaps the rig from SetUp for its own. The stream is a temporary, closed at the end of its
    // statement, so the next step reads a complete file.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

TEST_F(WardrobeSheetTest, DrawsOneSheetPerSubTypeWithACellPerPartAndASheetOfPoses) {
    ASSERT_TRUE(BakeCharacter(root / "art", root / "assets/atlases", root / "assets/skeleton"));
    // Two hats and a shoe whose art is missing: the shoe still gets its cell, on the model alone.
    Write("assets/tables/PartsData.csv", PartRow(113001, "Hat", "hat", "hat_001") + PartRow(113002, "Hat", "hat", "hat_002") +
                                             PartRow(125001, "Shoe", "shoe", "shoe_001"));
    Write("assets/tables/ColorVariationData.csv", "10113001,113001,hat_001_red,1,FF0000,,,,,,Red\n");
    Write("assets/tables/PoseData.csv", "1,pose/01,icon_pose_01\n");
    Write("assets/tables/ExpressionData.csv", "");
    Log::StartCapture();
    const bool ok = RenderWardrobeSheets(root / "assets", PreviewOptions{}, (root / "sheet").string());
    Log::StopCapture();
    ASSERT_TRUE(ok);
    // The only shoe makes a sheet one cell wide, so its width serves as the unit and the test need
    // not know the cell size in pixels.
    const int cell = PngWidth(root / "sheet_25_Shoe.png");
    // Rules out the -1 of an unreadable file, which would make the comparisons below meaningless.
    ASSERT_GT(cell, 0);
    EXPECT_EQ(PngWidth(root / "sheet_13_Hat.png"), 2 * cell);
    EXPECT_EQ(PngWidth(root / "sheet_poses.png"), cell);
    EXPECT_FALSE(fs::exists(root / "sheet_08_Top.png"));          // no tops in the table
    EXPECT_FALSE(fs::exists(root / "sheet_expressions.png"));     // no expressions
}

TEST_F(WardrobeSheetTest, SaysWhatIsMissingWhenNothingIsBaked) {
    // The directory exists but is empty, so the failure comes from the missing bake and not from a
    // missing folder.
    fs::create_directories(root / "assets");
    Log::StartCapture();
    const bool ok = RenderWardrobeSheets(root / "assets", PreviewOptions{}, (root / "sheet").string());
    const std::string log = Log::StopCapture();
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("bake first"), std::string::npos) << log;
}

TEST_F(WardrobeSheetTest, FlagsAPartThatBarelyShowsWhenWorn) {
    // A tail drawn behind the body where the torso covers it, one that peeks out a little at the
    // side, and a hat in plain sight: only the covered tail and the sliver are flagged.
    Write("art/rig.json", R"({
      "name": "test",
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 400}],
      "slots": [{"name": "tail", "bone": "body"}, {"name": "torso", "bone": "body", "attachment": "torso"},
                {"name": "hat", "bone": "body"}]
    })");
    // x -40 to 40 and y -600 to -400 lie wholly inside the torso, and the tail's slot is listed
    // before the torso's, so it is drawn behind and nothing of it shows.
    Write("art/skins/default/tail/tail_001.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -960 1000 1000"><rect x="-40" y="-600" width="80" height="200" fill="#888"/></svg>)");
    // x runs from -40 to 64, so 4 units of its 104, about 4 percent, stick out past the torso's
    // edge at 60.
    Write("art/skins/default/tail/tail_002.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -960 1000 1000"><rect x="-40" y="-600" width="104" height="200" fill="#888"/></svg>)");
    // x runs from 20 to 140, so 80 of its 120 units, two thirds, lie beyond the torso. Between
    // them, this tail and the last one leave the limit for flagging somewhere from 4 to 67
    // percent.
    Write("art/skins/default/tail/tail_003.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -960 1000 1000"><rect x="20" y="-600" width="120" height="200" fill="#888"/></svg>)");
    // Has to follow the new rig and the tails, because the bake takes in what is on disk at this
    // moment.
    ASSERT_TRUE(BakeCharacter(root / "art", root / "assets/atlases", root / "assets/skeleton"));
    Write("assets/tables/PartsData.csv", PartRow(113001, "Hat", "hat", "hat_001") + PartRow(128001, "Tail", "tail", "tail_001") +
                                             PartRow(128002, "Tail", "tail", "tail_002") + PartRow(128003, "Tail", "tail", "tail_003"));
    Write("assets/tables/ColorVariationData.csv", "");
    Write("assets/tables/PoseData.csv", "");
    Write("assets/tables/ExpressionData.csv", "");
    Log::StartCapture();
    const bool ok = RenderWardrobeSheets(root / "assets", PreviewOptions{}, (root / "sheet").string());
    const std::string log = Log::StopCapture();
    // A flagged part is a remark in the log; the rendering still counts as a success.
    ASSERT_TRUE(ok) << log;
    EXPECT_NE(log.find("part 128001 barely shows"), std::string::npos) << log;  // nothing shows
    EXPECT_NE(log.find("part 128002 barely shows"), std::string::npos) << log;  // a sliver of 4 in 104 units
    EXPECT_EQ(log.find("part 128003"), std::string::npos) << log;               // more than half shows
    EXPECT_EQ(log.find("part 113001"), std::string::npos) << log;
    EXPECT_NE(log.find("2 parts barely showing"), std::string::npos) << log;
}

}  // namespace
}  // namespace pelloria::baker
