/*
 * Bakes a tiny character from a rig and SVG parts and checks where each part lands on its bone,
 * how colour masks line up with their images, and which input is refused. The fixture writes a
 * fresh source tree to a temporary folder, Bake turns it into atlas and skeleton files, and the
 * tests read those back as JSON or raw bytes. The numbers in the drawings and the rig are chosen
 * so that the expected placement can be worked out by hand. The last test covers fitting a drawing
 * into a fixed box.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Atlas.h"
#include "Bake.h"
#include "SvgRenderer.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pelloria::baker {
namespace {

// A two-bone rig: "arm" hangs from "body" at (20, 50) and is turned a quarter, so placement has to
// go through the bone transforms, not just subtract a position.
constexpr const char* kRig = R"({
  "name": "test",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 40},
            {"name": "arm", "parent": "body", "x": 20, "y": 10, "rotation": 90}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"}, {"name": "sleeve", "bone": "arm"}],
  "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 30}]}}}}
})";

// Canvas: x -50..50, y -100..0 (y down); a 20 x 10 block whose centre is at rig (10, 45) (y up).
constexpr const char* kTorso = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 100"><rect x="0" y="-50" width="20" height="10" fill="#888"/></svg>)";
// Spans x 20 to 30 and y -60 to -30. With y turned up that is 30 to 60, which puts the centre at
// (25, 45).
constexpr const char* kSleeve = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 100"><rect x="20" y="-60" width="10" height="30" fill="#eee"/></svg>)";
// The mask covers only the lower half of the sleeve, but must share the sleeve's box.
constexpr const char* kSleeveBase = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 100"><rect x="20" y="-45" width="10" height="15" fill="#f00"/></svg>)";

class CharacterBakeTest : public ::testing::Test {
protected:
    // A part's path gives its place: skin folder, slot folder, then the file name as attachment
    // name. The old tree is removed first, so the method can also be called in the middle of a
    // test to start over.
    void SetUp() override {
        root = fs::temp_directory_path() / ("pelloria_character_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("character/rig.json", kRig);
        Write("character/skins/character/torso/torso.svg", kTorso);
        Write("character/skins/default/sleeve/sleeve_001.svg", kSleeve);
        Write("character/skins/default/sleeve/sleeve_001_base.svg", kSleeveBase);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates the folders on the way and replaces a file that exists, which lets a test swap in a
    // different rig.json.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // Parsing throws when the file is missing or empty, so tests assert that Bake succeeded before
    // they read.
    nlohmann::json Read(const std::string& rel) {
        std::ifstream in(root / rel);
        return nlohmann::json::parse(in);
    }
    // Output goes to a sibling of the source folder, so a second bake does not find its own
    // results among the art.
    bool Bake() { return BakeCharacter(root / "character", root / "out/atlases", root / "out/skeleton"); }
    fs::path root;
};

TEST_F(CharacterBakeTest, PlacesEachAttachmentInItsBoneSpaceFromWhereItIsDrawn) {
    ASSERT_TRUE(Bake());
    const auto skel = Read("out/skeleton/character.json");
    EXPECT_EQ(skel["atlases"], nlohmann::json::array({"Character"}));
    const auto& torso = skel["skins"]["character"]["torso"]["torso"];
    // Centre (10, 45) minus the body bone at (0, 40).
    EXPECT_DOUBLE_EQ(torso["x"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(torso["y"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(torso["width"].get<double>(), 20);
    EXPECT_DOUBLE_EQ(torso["height"].get<double>(), 10);
    // The sleeve's centre is rig (25, 45); the arm bone sits at (20, 50) turned 90 degrees, so in its
    // space the offset (5, -5) becomes (-5, -5) and the image turns back by -90 degrees.
    const auto& sleeve = skel["skins"]["default"]["sleeve"]["sleeve_001"];
    // These values pass through a rotation, so they are compared with a tolerance, unlike the
    // torso's.
    EXPECT_NEAR(sleeve["x"].get<double>(), -5, 0.01);
    EXPECT_NEAR(sleeve["y"].get<double>(), -5, 0.01);
    EXPECT_NEAR(sleeve["rotation"].get<double>(), -90, 0.01);
    // The size stays 10 x 30 as drawn; the quarter turn is carried by the rotation alone and must
    // not swap the sides.
    EXPECT_DOUBLE_EQ(sleeve["width"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(sleeve["height"].get<double>(), 30);
    // Animations pass from the rig into the baked skeleton, here with both keys kept.
    EXPECT_EQ(skel["animations"]["wave"]["bones"]["arm"]["rotate"].size(), 2u);
}

TEST_F(CharacterBakeTest, AColourMaskSharesTheBoxOfItsImage) {
    ASSERT_TRUE(Bake());
    const auto skel = Read("out/skeleton/character.json");
    const auto& main = skel["skins"]["default"]["sleeve"]["sleeve_001"];
    const auto& mask = skel["skins"]["default"]["sleeve"]["sleeve_001_base"];
    // The whole entries are compared: position, rotation and size must agree, or the tinted mask
    // would slide against the image beneath it.
    EXPECT_EQ(main, mask);
    const auto atlas = Read("out/atlases/Character.json");
    nlohmann::json m, k;
    // Regions are searched by name, so the test does not depend on their order. A name that is not
    // found leaves its variable null, which the assertions after the loop catch.
    for (const auto& r : atlas["regions"]) {
        if (r["name"] == "sleeve_001") m = r;
        if (r["name"] == "sleeve_001_base") k = r;
    }
    ASSERT_FALSE(m.is_null());
    ASSERT_FALSE(k.is_null());
    EXPECT_EQ(m["originalWidth"], k["originalWidth"]);
    EXPECT_EQ(m["originalHeight"], k["originalHeight"]);
    // The sleeve fills the common 10 x 30 box from the top. The mask runs from y -45 to -30, so it
    // starts -45 - (-60) = 15 rows down and is 15 high.
    EXPECT_EQ(m["offsetY"], 0);
    // The mask's pixels start half-way down the common box.
    EXPECT_EQ(k["offsetY"], 15);
    EXPECT_EQ(k["height"], 15);
}

// Reads the file whole; the empty braces are the end-of-stream iterator.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CharacterBakeTest, BakingTwiceGivesTheSameBytes) {
    ASSERT_TRUE(Bake());
    // The second bake writes to the same paths, so the first results have to be held in memory
    // before it runs.
    const std::string skeleton = Bytes(root / "out/skeleton/character.json");
    const std::string atlas = Bytes(root / "out/atlases/Character.json");
    const std::string page = Bytes(root / "out/atlases/Character_0.png");
    ASSERT_TRUE(Bake());
    EXPECT_EQ(skeleton, Bytes(root / "out/skeleton/character.json"));
    EXPECT_EQ(atlas, Bytes(root / "out/atlases/Character.json"));
    EXPECT_EQ(page, Bytes(root / "out/atlases/Character_0.png"));
}

TEST_F(CharacterBakeTest, RejectsArtThatDoesNotFitTheRig) {
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        // A piece of the log message, enough to show that the bake failed for the intended reason
        // and not for another one.
        std::string expected;
    };
    // Each case adds or replaces a single file in a tree that otherwise bakes. The repeated name
    // sits in another slot's folder and still clashes, so attachment names must be unique across
    // slots. The "_sub" drawing is held to the canvas of sleeve_001, just as a "_base" mask would
    // be.
    const std::vector<Case> cases = {
        {"unknown slot", "character/skins/default/nowhere/x.svg", kSleeve, "has no slot \"nowhere\""},
        {"empty drawing", "character/skins/default/sleeve/blank.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)", "is empty"},
        {"mask with another canvas", "character/skins/default/sleeve/sleeve_001_sub.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)", "must have the viewBox"},
        {"same name twice", "character/skins/default/torso/sleeve_001.svg", kSleeve, "is used twice"},
        {"text where a number belongs", "character/rig.json",
         R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": "left"}], "slots": []})", "wrong type"},
    };
    for (const Case& c : cases) {
        // Rebuilds the tree, so that one case's bad file cannot make the next one fail too.
        SetUp();
        Write(c.file, c.text);
        Log::StartCapture();
        // A non-fatal check, so the capture is still stopped and the remaining cases run.
        EXPECT_FALSE(Bake()) << c.what;
        const std::string log = Log::StopCapture();
        EXPECT_NE(log.find(c.expected), std::string::npos) << c.what << ": " << log;
    }
}

TEST(FittedSvg, ContentIsScaledIntoTheBoxAndCentred) {
    const fs::path file = fs::temp_directory_path() / ("pelloria_fit_" + std::to_string(::getpid()) + ".svg");
    // A 200 x 100 bar far off the origin of a large canvas.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-500 -500 1000 1000"><rect x="100" y="-300" width="200" height="100" fill="#00f"/></svg>)";
    auto r = RenderSvgFileFitted(file.generic_string(), 64, 64, 4);
    // Removed before the assertions, so a failed one does not leave the file behind.
    fs::remove(file);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->image.width, 64);
    const Rect b = OpaqueBounds(r->image);
    // A margin of 4 leaves 56 of 64 pixels. The 200-wide bar sets the scale, 56 / 200 = 0.28, so
    // its height becomes 28 and it is centred on row 32.
    EXPECT_NEAR(b.width, 56, 1);
    EXPECT_NEAR(b.height, 28, 1);
    EXPECT_NEAR(b.x, 4, 1);
    EXPECT_NEAR(b.y + b.height / 2.0, 32, 1);
}

}  // namespace
}  // namespace pelloria::baker
