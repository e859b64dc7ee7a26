/*
 * Writes a small asset folder to disk, runs the data checker over it and compares the reported
 * problems with what is expected. The tests start from the same consistent set of files held in
 * memory, change or remove something, and pass the result to the fixture's Check, which replaces
 * the folder's contents before checking. One group pairs a single edit with the problem it must
 * cause; another compares the checker's report with the table loader's own refusal of the same
 * text. The rest cover a clean folder, a tables folder given directly, absent assets and an absent
 * table.
 */
#include "data/DataChecker.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "data/Tables.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pelloria {
namespace {

// A small, consistent asset folder: every table, atlas, skeleton, translation and episode the
// checker looks at, with one or two rows each.
std::map<std::string, std::string> ValidAssets() {
    // Keys are paths below the asset folder, values the whole file text. The rows refer to each
    // other, so an edit in one place can break another: the facial row 101 names eye part 101001
    // and colour 10101001, whose own row points back to 101001, and part 108001 has set index 1,
    // which needs the boutique row 1. The fault cases search for exact pieces of this text and
    // count its rows, so a change here can shift their expected lines.
    return {
        {"tables/PartsData.csv",
         "101001,Eye,None,B,B,B,B,B,Cuty,None,None,None,None,Brown,0,0,0,0,None,0,0,0,eye,eye_001,icon_101001\n"
         "102001,Brow,None,B,B,B,B,B,Simple,None,None,None,None,None,0,1,0,0,None,0,0,0,brow,brow_001,icon_102001\n"
         "103001,Mouth,None,B,B,B,B,B,Cuty,None,None,None,None,None,0,0,0,0,None,0,0,0,mouth,mouth_001,icon_103001\n"
         "104003,Deco,Shame,A,B,B,B,B,Cuty,None,None,None,None,None,1,0,0,0,None,0,0,0,deco_shame,deco_003,icon_104003\n"
         "108001,Top,None,B,B,B,B,B,Simple,None,None,None,None,White,0,0,0,0,None,0,1,1,top,top_001,icon_108001\n"},
        {"tables/ColorVariationData.csv",
         "10101001,101001,eye_001_brown,1,7B4A2E,,FFFFFF,,,,Brown\n"
         "10108001,108001,top_001_white,1,F7F5F0,C9D6E3,,,,,White\n"},
        {"tables/BoutiqueSetData.csv", "1,5B4636,FFE9DC,E8D9F0,B9A6D9,101001,10101001,102001,103001\n"},
        {"tables/BackgroundData.csv", "203,BackgroundImage,0,bg_203,icon_bg_203\n1001,Object,20,obj_1001,icon_obj_1001\n"},
        {"tables/TextBoxData.csv", "1,textbox_01,icon_textbox_01\n"},
        {"tables/PoseData.csv", "1,pose/01,icon_pose_01\n"},
        {"tables/ExpressionData.csv", "1,expression_01,icon_expression_01\n"},
        {"tables/MissionData.csv", "1,Save,MissionSaveCharacter,Mission/SaveCharacter,10,1,0,1\n"},
        {"tables/NpcBaseData.csv", "1,Player,FFE6D4,8C5A3C,5E3A26,2,1.2,4.5\n"},
        {"tables/NpcCostumeData.csv", "31000101,Player,108001,1\n"},
        {"tables/NpcFacialData.csv", "101,Player,1,102001,101001,10101001,103001,104003,0\n"},
        {"tables/StoryQuestData.csv", "101,1,1,101,Simple,None,None,White,100,200,108001,108001,Episodes/Episode_01_01\n"},
        {"tables/StoryLinesData.csv",
         "10101,1,1,1,Player,Player,Story/NamePlayer,Story/10101\n10102,1,1,2,Player,Player,,Story/10102\n"},
        {"atlases/CharacterIcons.json",
         R"({"name":"CharacterIcons","regions":[{"name":"icon_101001"},{"name":"icon_102001"},{"name":"icon_103001"},
            {"name":"icon_104003"},{"name":"icon_108001"},{"name":"icon_pose_01"},{"name":"icon_expression_01"},
            {"name":"icon_textbox_01"}]})"},
        {"atlases/BackgroundImages.json", R"({"regions":[{"name":"bg_203"}]})"},
        {"atlases/BackgroundObjects.json", R"({"regions":[{"name":"obj_1001"},{"name":"textbox_01"}]})"},
        {"atlases/BackgroundIcons.json", R"({"regions":[{"name":"icon_bg_203"},{"name":"icon_obj_1001"}]})"},
        {"skeleton/character.json",
         R"({"bones":[{"name":"root"}],
             "slots":[{"name":"eye","bone":"root"},{"name":"expression","bone":"root"},{"name":"brow","bone":"root"},
                      {"name":"mouth","bone":"root"},{"name":"deco_shame","bone":"root"},{"name":"body_top","bone":"root"},
                      {"name":"arm_l_top","bone":"root"},{"name":"arm_r_top","bone":"root"}],
             "skins":{"default":{"eye":{"eye_001":{"width":1,"height":1}},"brow":{"brow_001":{"width":1,"height":1}},
                                 "mouth":{"mouth_001":{"width":1,"height":1}},"deco_shame":{"deco_003":{"width":1,"height":1}},
                                 "body_top":{"top_001":{"width":1,"height":1}},
                                 "expression":{"expression_01":{"width":1,"height":1}}}},
             "animations":{"pose/01":{}}})"},
        {"locale/en/story.json", R"({"Story/NamePlayer":"Mé","Story/10101":"Hello.","Story/10102":"Bye."})"},
        {"locale/en/missions.json", R"({"Mission/SaveCharacter":"Save a character"})"},
        {"locale/ko/missions.json", R"({"Mission/SaveCharacter":"..."})"},
        {"locale/ko/story.json", R"({"Story/NamePlayer":"...","Story/10101":"...","Story/10102":"..."})"},
        {"episodes/Episode_01_01.json", "{}"},
    };
}

// Gives each test a private folder and a way to check a set of files in it. SetUp only picks the
// path; the folder comes into being when Check writes the first file.
class DataCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The random suffix keeps tests that run at the same time in separate processes from
        // sharing a folder.
        dir_ = fs::temp_directory_path() / ("pelloria-data-check-" + std::to_string(seed()));
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has otherwise passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    DataCheckReport Check(const std::map<std::string, std::string>& files) {
        // Files of an earlier call must go first: a test that leaves a file out would otherwise
        // still find the old copy. Removing a folder that does not exist is no error.
        fs::remove_all(dir_);
        for (const auto& [path, text] : files) {
            fs::create_directories((dir_ / path).parent_path());
            // Binary mode writes the bytes as given, which the cases with a NUL or broken UTF-8
            // rely on. The stream is a temporary, so it is flushed and closed at the end of the
            // statement, before the checker reads the file.
            std::ofstream(dir_ / path, std::ios::binary) << text;
        }
        // The faults are provoked on purpose, so their log output is captured and dropped; the
        // tests judge the returned report alone.
        Log::StartCapture();
        DataCheckReport r = CheckData(dir_);
        Log::StopCapture();
        return r;
    }
    // Joins the problems one per line, for the text of a failed expectation.
    static std::string All(const DataCheckReport& r) {
        std::string out;
        for (const auto& p : r.problems) out += p.Message() + "\n";
        return out;
    }
    fs::path dir_;
};

TEST_F(DataCheckerTest, AcceptsAConsistentAssetFolder) {
    DataCheckReport r = Check(ValidAssets());
    EXPECT_EQ(r.problems.size(), 0u) << All(r);
    EXPECT_TRUE(r.notes.empty());
    // The report holds one entry for each of the thirteen tables. The indexes used in these tests
    // fit the alphabetical order of the names: MissionData is at 4 and PartsData at 8, so a new
    // table that sorts before them shifts both.
    ASSERT_EQ(r.tables.size(), 13u);
    EXPECT_EQ(r.tables[8].table, "PartsData");
    EXPECT_EQ(r.tables[8].rows, 5);
}

TEST_F(DataCheckerTest, AcceptsTheTablesFolderItself) {
    auto files = ValidAssets();
    // This call is made only to write the files; its report is ignored. The second run below
    // starts from the tables folder instead of its parent.
    Check(files);
    Log::StartCapture();
    DataCheckReport r = CheckData(dir_ / "tables");
    Log::StopCapture();
    EXPECT_EQ(r.problems.size(), 0u) << All(r);
}

// One edit of the valid assets and the problem it must lead to.
struct FaultCase {
    const char* name;
    // A key of ValidAssets, which need not be the file blamed: taking an English text out of the
    // story locale is reported against StoryLinesData.
    std::string file;
    std::string from;  // replaced text ("" appends `to` to the file)
    std::string to;
    std::string table;
    // Counted from 1. It is 0 when the fault belongs to no row, as when the required facial row
    // 101 is absent.
    int line;
    // Only a piece of the cause, so the rest of the wording may change freely.
    std::string causePart;
    // Cases leave this out unless they expect a warning, as the one for a missing Korean text
    // does.
    DataProblem::Severity severity = DataProblem::Severity::Error;
};

class DataFaultTest : public DataCheckerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DataFaultTest, ReportsTheFaultWithTableAndLine) {
    const FaultCase& c = GetParam();
    auto files = ValidAssets();
    // This is a reference into the map, so the edits below change what Check will write. A
    // mistyped file name would add an empty entry here; the search below then fails, unless the
    // case appends.
    std::string& text = files[c.file];
    if (c.from.empty()) {
        text += c.to;
    } else {
        // Only the first match is replaced. For "bg_203" that is the picture column of the
        // background row, while "icon_bg_203" further along the row stays valid, so the case tests
        // the picture alone.
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    DataCheckReport r = Check(files);
    // One problem has to match in table, line, severity and cause together. Further problems are
    // allowed, because one edit may break more than one rule.
    bool found = false;
    for (const auto& p : r.problems)
        found = found || (p.table == c.table && p.line == c.line && p.severity == c.severity &&
                          p.cause.find(c.causePart) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.table << " line " << c.line << ": " << c.causePart << "\ngot:\n" << All(r);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFaultTest,
    ::testing::Values(
        FaultCase{"badEnumeration", "tables/PartsData.csv", "108001,Top", "108001,Shirt", "PartsData", 5,
                  "(PartsSubType): \"Shirt\" is not a member of PartsSubType"},
        FaultCase{"notUtf8", "tables/StoryLinesData.csv", "Story/10102", "Story/10102\xC3(", "StoryLinesData", 2,
                  "not UTF-8"},
        FaultCase{"duplicateKey", "tables/TextBoxData.csv", "", "1,textbox_01,icon_textbox_01\n", "TextBoxData", 2, "duplicate key 1"},
        FaultCase{"setWithoutBoutiqueRow", "tables/PartsData.csv", "0,1,1,top", "0,1,4,top", "PartsData", 5,
                  "SetIndex 4 has no BoutiqueSetData row"},
        FaultCase{"slotNameBreaksNaming", "tables/PartsData.csv", "0,1,1,top,", "0,1,1,shirt,", "PartsData", 5,
                  "SlotName \"shirt\""},
        FaultCase{"unknownMissionKind", "tables/MissionData.csv", "MissionSaveCharacter", "MissionSaveOutfit", "MissionData", 1,
                  "\"MissionSaveOutfit\" names no mission kind"},
        FaultCase{"rewardIsNoPart", "tables/StoryQuestData.csv", "108001,108001", "108001,999", "StoryQuestData", 1,
                  "RewardTypeId2 999 is no part"},
        FaultCase{"nextIsNoEpisode", "tables/StoryQuestData.csv", "101,1,1,101", "101,1,1,102", "StoryQuestData", 1,
                  "NextId 102 is no episode"},
        FaultCase{"storyLineGap", "tables/StoryLinesData.csv", "", "10104,1,1,4,Player,Player,,Story/10102\n", "StoryLinesData", 3,
                  "line 4 follows line 2"},
        FaultCase{"costumePartMissing", "tables/NpcCostumeData.csv", "108001", "108002", "NpcCostumeData", 1,
                  "PartsId 108002 is no part"},
        FaultCase{"facialEyeOfAnotherColour", "tables/NpcFacialData.csv", "10101001", "10108001", "NpcFacialData", 1,
                  "colours part 108001, not 101001"},
        FaultCase{"facialBrowIsAMouth", "tables/NpcFacialData.csv", "1,102001", "1,103001", "NpcFacialData", 1,
                  "BrowTypeId 103001 is a Mouth part"},
        FaultCase{"unparsableColour", "tables/NpcBaseData.csv", "8C5A3C", "#8C5A3C", "NpcBaseData", 1, "HairColorA \"#8C5A3C\""},
        FaultCase{"iconNotInAtlas", "tables/PartsData.csv", "icon_103001", "icon_103009", "PartsData", 3,
                  "\"icon_103009\" is no sprite of the atlas CharacterIcons"},
        FaultCase{"pictureInObjectAtlas", "tables/BackgroundData.csv", "bg_203", "obj_1001", "BackgroundData", 1,
                  "is no sprite of the atlas BackgroundImages"},
        FaultCase{"attachmentMissing", "tables/PartsData.csv", "mouth_001", "mouth_002", "PartsData", 3,
                  "none of its attachments (mouth: mouth_002)"},
        FaultCase{"decorationSlotMissing", "tables/PartsData.csv", "deco_shame,deco_003", "deco_tear,deco_003", "PartsData", 4,
                  "no slot \"deco_tear\""},
        FaultCase{"expressionMissing", "tables/ExpressionData.csv", "1,expression_01", "1,expression_02", "ExpressionData", 1,
                  "no attachment \"expression_02\""},
        FaultCase{"poseAnimationMissing", "tables/PoseData.csv", "pose/01", "pose/1", "PoseData", 1, "no animation \"pose/1\""},
        FaultCase{"episodeAssetMissing", "tables/StoryQuestData.csv", "Episode_01_01", "Episode_1_1", "StoryQuestData", 1,
                  "\"Episodes/Episode_1_1\" names no episode asset"},
        FaultCase{"englishTextMissing", "locale/en/story.json", "\"Story/10102\":\"Bye.\"", "\"Story/10103\":\"Bye.\"",
                  "StoryLinesData", 2, "\"Story/10102\" is missing from locale/en"},
        FaultCase{"koreanTextMissing", "locale/ko/missions.json", "Mission/SaveCharacter", "Mission/Other", "MissionData", 1,
                  "1 translation key(s) missing from locale/ko", DataProblem::Severity::Warning},
        FaultCase{"badNumber", "tables/MissionData.csv", "SaveCharacter,10,", "SaveCharacter,ten,", "MissionData", 1,
                  "(Reward): \"ten\" is not an integer"},
        FaultCase{"nulByte", "tables/StoryLinesData.csv", "Story/10102", std::string("Story/1\0" "0102", 12), "StoryLinesData", 2,
                  "(LineLocaleKey): the text holds a NUL byte"},
        FaultCase{"tenMegabyteLine", "tables/TextBoxData.csv", "", std::string(10u << 20, 'x') + "\n", "TextBoxData", 2,
                  "longer than 4096 bytes"},
        FaultCase{"colourZZZZZZ", "tables/BoutiqueSetData.csv", "FFE9DC", "ZZZZZZ", "BoutiqueSetData", 1,
                  "(SkinColor): SkinColor \"ZZZZZZ\" is no hexadecimal colour"},
        FaultCase{"heroineWithoutHerFirstFace", "tables/NpcFacialData.csv", "101,Player,1", "102,Player,2", "NpcFacialData", 0,
                  "no row 101: the heroine's first face comes from it"}),
    [](const auto& p) { return std::string(p.param.name); });

// The checker checks a table alone by loading it: what it reports is the loader's own verdict,
// the one the game refuses to start on.
TEST_F(DataCheckerTest, ReportsWhatTheLoaderRefuses) {
    // Unlike in FaultCase, an empty from does not append: it empties the whole table.
    struct Case {
        std::string table, from, to;
    };
    // Covers a bad enumeration value, a slot name outside the naming, an empty table, a bad
    // colour, a NUL byte and a line of more than five megabytes. The NUL string again needs its
    // length: six characters and the NUL make 7.
    const Case cases[] = {
        {"PartsData", "108001,Top", "108001,Shirt"},
        {"PartsData", "0,1,1,top,", "0,1,1,shirt,"},
        {"PartsData", "", ""},
        {"NpcBaseData", "8C5A3C", "ZZZZZZ"},
        {"StoryLinesData", "Story/10102", std::string("Story/\0", 7)},
        {"TextBoxData", "textbox_01", std::string(5u << 20, 'x')},
    };
    for (const Case& c : cases) {
        // The cut to 20 characters keeps the five-megabyte replacement out of the failure output.
        SCOPED_TRACE(c.table + ": " + c.to.substr(0, 20));
        auto files = ValidAssets();
        std::string& text = files["tables/" + c.table + ".csv"];
        if (c.from.empty()) text.clear();
        else text.replace(text.find(c.from), c.from.size(), c.to);
        // Check takes the files as const, so text still holds the same bytes when it goes to the
        // loader below, and both judge the same input.
        const DataCheckReport r = Check(files);
        Log::StartCapture();
        const LoadResult loaded = *LoadTable(c.table, text);
        Log::StopCapture();
        const TableError* refusal = loaded.FirstProblem();
        // Each case must be refused by the loader. This stops the test before the null pointer is
        // used if one is accepted.
        ASSERT_NE(refusal, nullptr);
        bool found = false;
        // The loader's cause has to appear inside the checker's, at the same line and as an error,
        // so the checker may add words around it but may not soften it to a warning.
        for (const auto& p : r.problems)
            found = found || (p.table == c.table && p.line == refusal->line && p.severity == DataProblem::Severity::Error &&
                              p.cause.find(refusal->cause) != std::string::npos);
        EXPECT_TRUE(found) << "loader: " << refusal->Message() << "\nchecker:\n" << All(r);
    }
}

TEST_F(DataCheckerTest, SkipsChecksWhoseAssetsDoNotExistYet) {
    auto files = ValidAssets();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // everything outside tables/ is dropped.
    std::erase_if(files, [](const auto& f) { return f.first.rfind("tables/", 0) != 0; });
    // The attachment "x" and the icon "y" exist nowhere. With the skeleton and the icon atlas
    // present they would be reported, as the attachmentMissing and iconNotInAtlas cases show;
    // without them the row must pass.
    files["tables/PartsData.csv"] += "108002,Top,None,B,B,B,B,B,Simple,None,None,None,None,White,0,0,0,0,None,0,0,0,top,x,y\n";
    DataCheckReport r = Check(files);
    // Counts errors only, so warnings would not fail this test.
    EXPECT_EQ(r.ErrorCount(), 0) << All(r);
    EXPECT_GE(r.notes.size(), 6u);  // four atlases, skeleton, translations, episodes
}

TEST_F(DataCheckerTest, ReportsMissingTables) {
    auto files = ValidAssets();
    files.erase("tables/MissionData.csv");
    DataCheckReport r = Check(files);
    // Exactly one error: the absent table itself, with no further errors from the tables that
    // remain.
    ASSERT_EQ(r.ErrorCount(), 1) << All(r);
    EXPECT_EQ(r.problems[0].table, "MissionData");
    // An absent table keeps its place in the list and is marked there, so the index is the same as
    // in a complete folder.
    EXPECT_FALSE(r.tables[4].present);
}

}  // namespace
}  // namespace pelloria
