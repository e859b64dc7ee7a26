/*
 * Checks the way from table text to typed rows, both through a row class's LoadData and by table
 * name. The rows live in static storage, so a load replaces what the one before it left, and each
 * test loads the text it looks at. Two parameterised suites keep the kinds of failure apart: a row
 * that cannot be converted ends the load and sets the error, while a row that breaks a rule stays,
 * leaves Ok() true and makes Valid() false.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/ColorVariationData.h"
#include "data/NpcBaseData.h"
#include "data/PartsData.h"
#include "data/Tables.h"
#include "data/TextBoxData.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

// Loads with the log captured, so expected data errors do not clutter the test output.
template <class Row>
LoadResult Load(std::string_view text, std::string* log = nullptr) {
    // The capture is stopped here whether or not the caller wants the text, so it never outlasts
    // the load.
    Log::StartCapture();
    LoadResult r = Row::LoadData(text);
    std::string captured = Log::StopCapture();
    if (log) *log = captured;
    return r;
}

// A full PartsData row of 25 cells. The key is one character long, so "Top" starts at character 2;
// the tests that replace it in place depend on that.
const char* kPart = "1,Top,None,B,A,S,SS,B,Cuty,Simple,None,None,None,Pink,0,1,0,0,None,30,0,0,top,top_001,icon_1";

TEST(TableLoad, KeepsRowsInFileOrderAndFindsByKey) {
    // The keys run 30, 10, 20 so that file order and key order differ, and the quotes keep the
    // comma of row 20 inside one cell.
    ASSERT_TRUE(Load<TextBoxData>("30,box_c,icon_c\n10,box_a,icon_a\n20,'box, b',icon_b\n").Ok());
    ASSERT_EQ(TextBoxData::Size(), 3);
    EXPECT_EQ(TextBoxData::At(0).TypeId(), 30);
    EXPECT_EQ(TextBoxData::At(1).TypeId(), 10);
    EXPECT_EQ(TextBoxData::At(2).ResourcePath(), "box, b");
    EXPECT_EQ(TextBoxData::Find(10)->ResourcePath(), "box_a");
    EXPECT_EQ(TextBoxData::Find(15), nullptr);
    // LineAt takes a row index that starts at 0 and returns a line number that starts at 1.
    EXPECT_EQ(TextBoxData::LineAt(2), 3);

    // A new text replaces the table; an empty one leaves it empty.
    ASSERT_TRUE(Load<TextBoxData>("").Ok());
    EXPECT_EQ(TextBoxData::Size(), 0);
    EXPECT_EQ(TextBoxData::Find(10), nullptr);
}

TEST(TableLoad, ConvertsEveryCellKind) {
    ASSERT_TRUE(Load<PartsData>(kPart).Ok());
    const PartsData& p = PartsData::At(0);
    EXPECT_EQ(p.PartsSubType(), PartsSubType::Top);
    // The grades in the row are B, A, S, SS, B. StyleGrade4 counts from 1 and gives SS, while
    // StyleGradeAt(1) below counts from 0 and gives A.
    EXPECT_EQ(p.StyleGrade4(), StyleGrade::SS);
    EXPECT_EQ(p.StyleTypeAt(1), StyleType::Simple);
    EXPECT_EQ(p.StyleGradeAt(1), StyleGrade::A);
    EXPECT_EQ(p.ColorProperty(), ColorPropertyType::Pink);
    EXPECT_FALSE(p.IsUseMultiply());
    EXPECT_TRUE(p.IsUsePalette());
    EXPECT_EQ(p.RequireCookie(), 30);
    EXPECT_EQ(p.IconPath(), "icon_1");

    ASSERT_TRUE(Load<NpcBaseData>("1,Player,FFE6D4,8c5a3c,nothex,2,1.2,-4.5").Ok());
    const NpcBaseData& n = NpcBaseData::At(0);
    EXPECT_EQ(n.TextBubblePositionX(), 1.2f);
    EXPECT_EQ(n.ToJson()["TextBubblePositionX"].dump(), "1.2");  // the float's own digits, not the double's
    EXPECT_EQ(n.TextBubblePositionY(), -4.5f);
    ASSERT_TRUE(n.SkinColorValue());
    // The digits go in pairs for red, green and blue, so the green of FFE6D4 is E6.
    EXPECT_FLOAT_EQ(n.SkinColorValue()->g, 0xE6 / 255.0f);
    ASSERT_TRUE(n.HairColorAValue());
    EXPECT_FLOAT_EQ(n.HairColorAValue()->r, 0x8C / 255.0f);
    // A colour text that does not parse is no row error: readers skip that colour.
    EXPECT_EQ(n.HairColorB(), "nothex");
    EXPECT_FALSE(n.HairColorBValue());

    // Colour 1 has eight digits and takes its alpha from CC, colour 2 is empty and colour 3 has
    // six digits. ColorValue counts from 1 and gives no colour for the empty cell.
    ASSERT_TRUE(Load<ColorVariationData>("10000001,1,top_001_pink,1,F29BB8CC,,FFFFFF,,,,Pink").Ok());
    const ColorVariationData& v = ColorVariationData::At(0);
    EXPECT_FLOAT_EQ(v.ColorValue(1)->a, 0xCC / 255.0f);
    EXPECT_EQ(v.Color2(), "");
    EXPECT_FALSE(v.ColorValue(2));
    EXPECT_TRUE(v.ColorValue(3));
}

TEST(TableLoad, AcceptsMemberNumbersButNotOtherNumbers) {
    std::string part = kPart;
    EXPECT_TRUE(Load<PartsData>(part.replace(2, 3, "8")).Ok());  // "Top" written as its number
    EXPECT_EQ(PartsData::At(0).PartsSubType(), PartsSubType::Top);
    // replace() changed part itself, so the second case needs a fresh copy; otherwise characters 2
    // to 4 would no longer be "Top".
    part = kPart;
    EXPECT_FALSE(Load<PartsData>(part.replace(2, 3, "32")).Ok());  // no sub-type has number 32
}

// One faulty TextBoxData text and where its load must stop. Lines count from 1 and columns from 0;
// column -1 means that the line as a whole is at fault and not one of its cells.
struct BadRowCase {
    const char* name;
    std::string text;
    int rowsKept;
    int line;
    int column;
    std::string causePart;
};

class BadRowTest : public ::testing::TestWithParam<BadRowCase> {};

// A malformed row stops the table at that row; the rows before it stay, and the error names the
// table, the line, the column and the cause.
TEST_P(BadRowTest, StopsTheTableAtTheBadRow) {
    const BadRowCase& c = GetParam();
    std::string log;
    LoadResult r = Load<TextBoxData>(c.text, &log);
    // The error is dereferenced below, so a load that wrongly succeeds has to end the test here.
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.rows, c.rowsKept);
    EXPECT_EQ(TextBoxData::Size(), c.rowsKept);
    EXPECT_EQ(r.error->table, "TextBoxData");
    EXPECT_EQ(r.error->line, c.line);
    EXPECT_EQ(r.error->column, c.column);
    EXPECT_NE(r.error->cause.find(c.causePart), std::string::npos) << r.error->cause;
    EXPECT_NE(log.find("TextBoxData line " + std::to_string(c.line)), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Format, BadRowTest,
    ::testing::Values(
        BadRowCase{"nonNumericKey", "1,a,b\nx,c,d\n3,e,f\n", 1, 2, 0, "\"x\" is not an integer"},
        BadRowCase{"duplicateKey", "1,a,b\n2,c,d\n1,e,f\n", 2, 3, 0, "duplicate key 1"},
        BadRowCase{"missingCell", "1,a,b\n2,c\n", 1, 2, 2, "missing cell"},
        BadRowCase{"quotedCommaLeavesTooFewCells", "1,'a,b\n", 0, 1, 2, "missing cell"},
        BadRowCase{"carriageReturnLine", "1,a,b\r\n\r\n3,e,f\r\n", 1, 2, -1, "only a carriage return"},
        BadRowCase{"nulByte", std::string("1,a,b\n2,c\0d,e\n", 14), 1, 2, 1, "NUL byte"},
        BadRowCase{"notUtf8", "1,a,b\n2,c,\xC3(\n", 1, 2, 2, "not UTF-8"},
        BadRowCase{"tenMegabyteLine", "1,a,b\n" + std::string(10u << 20, 'x') + "\n3,e,f\n", 1, 2, -1,
                   "longer than 4096 bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

struct RuleFaultCase {
    const char* name;
    std::string_view table;
    std::string text;
    int rows;  // all rows stay
    int line;  // 0: the whole table
    int column;
    std::string causePart;
};

// The cases load by table name, because one suite covers the rules of several row types.
class RuleFaultTest : public ::testing::TestWithParam<RuleFaultCase> {};

// A row that converts but breaks a rule of its table stays where it is (the game copes with it, as
// with a colour that does not parse), yet the table fails: the game does not start on it.
TEST_P(RuleFaultTest, KeepsTheRowsButFailsTheTable) {
    const RuleFaultCase& c = GetParam();
    Log::StartCapture();
    const LoadResult r = *LoadTable(c.table, c.text);
    const std::string log = Log::StopCapture();
    // Ok() reports whether the load ran to its end and Valid() also counts broken rules, so the
    // same result is true here and false below.
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.rows, c.rows);
    EXPECT_EQ(FindTable(c.table)->size(), c.rows);
    ASSERT_FALSE(r.Valid());
    const TableError* first = r.FirstProblem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->table, c.table);
    EXPECT_EQ(first->line, c.line);
    EXPECT_EQ(first->column, c.column);
    EXPECT_NE(first->cause.find(c.causePart), std::string::npos) << first->Message();
    EXPECT_NE(log.find(first->Message()), std::string::npos) << log;
}

// Builds a PartsData row laid out like kPart. The price lands in column 19 and the slot in column
// 22, which are the columns the cases expect, and the remaining cells hold fixed values so that a
// case can break one rule at a time.
std::string Parts(int id, const std::string& subType, const std::string& decoType, int price, const std::string& slot) {
    return std::to_string(id) + "," + subType + "," + decoType + ",B,B,B,B,B,Cuty,None,None,None,None,None,0,0,0,0,None," +
           std::to_string(price) + ",0,0," + slot + ",res_" + std::to_string(id) + ",icon_" + std::to_string(id) + "\n";
}

// Gives each row its own key, so that the number of variations is at fault and not a duplicate
// key: 13 rows for part 108001 run from 10800101 to 10800113.
std::string Variations(int count, int partId) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(partId * 100 + i) + "," + std::to_string(partId) + ",v,1,FF0000,,,,,,Red\n";
    return text;
}

// A valid row with id 1. Cases that need a faulty second row put this one first, since a table
// without row 1 is a fault of its own.
const char* kNpc = "1,Player,FFE6D4,8C5A3C,5E3A26,2,1.2,4.5\n";
// The end of a StoryQuestData row. It starts with a comma because the cases put the first four
// cells, from the id to NextId, in front of it.
const char* kQuest = ",Cuty,None,None,None,100,200,0,0,Episodes/Episode\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleFaultTest,
    ::testing::Values(
        RuleFaultCase{"colourThatIsNoColour", "NpcBaseData", "1,Player,ZZZZZZ,8C5A3C,5E3A26,2,1.2,4.5\n", 1, 1, 2,
                      "SkinColor \"ZZZZZZ\" is no hexadecimal colour"},
        RuleFaultCase{"mannequinColourLeftEmpty", "BoutiqueSetData", "1,5B4636,FFE9DC,E8D9F0,,101001,10101001,102001,103001\n",
                      1, 1, 4, "HairColor2 \"\" is no hexadecimal colour"},
        RuleFaultCase{"emptyWardrobe", "PartsData", "", 0, 0, -1, "the table has no rows"},
        RuleFaultCase{"slotOfAnotherSubType", "PartsData", Parts(108001, "Top", "None", 0, "top") + Parts(108002, "Top", "None", 0, "shirt"),
                      2, 2, 22, "SlotName \"shirt\"; the character takes it off through \"top\""},
        RuleFaultCase{"decorationOfNoKind", "PartsData", Parts(104001, "Deco", "None", 0, "deco_tear"), 1, 1, 2,
                      "FaceDecoType None"},
        RuleFaultCase{"negativePrice", "PartsData", Parts(108001, "Top", "None", -5, "top"), 1, 1, 19, "negative price -5"},
        RuleFaultCase{"partIdOfADefaultColouring", "PartsData", Parts(10108001, "Top", "None", 0, "top"), 1, 1, 0,
                      "must lie in 1 .. 9999999"},
        RuleFaultCase{"variationIdZero", "ColorVariationData", "0,108001,v,1,FF0000,,,,,,Red\n", 1, 1, 0, "id 0 stands for no variation"},
        RuleFaultCase{"thirteenVariationsOfOnePart", "ColorVariationData", Variations(13, 108001), 13, 13, 1,
                      "more than 12 colour variations"},
        RuleFaultCase{"missionNeverDone", "MissionData", "1,Save,MissionSaveCharacter,Mission/1,10,1,0,0\n", 1, 1, 7,
                      "RequireCount 0 must be at least 1"},
        RuleFaultCase{"episodeIdOfAnotherChapter", "StoryQuestData", std::string("201,1,1,201") + kQuest, 1, 1, 0,
                      "is not chapter x 100 + episode"},
        RuleFaultCase{"nextEpisodeMissing", "StoryQuestData", std::string("101,1,1,102") + kQuest, 1, 1, 3, "NextId 102 is no episode"},
        RuleFaultCase{"storyLineGap", "StoryLinesData", "10101,1,1,1,Player,Player,,Story/1\n10103,1,1,3,Player,Player,,Story/3\n",
                      2, 2, 0, "line 3 follows line 1"},
        RuleFaultCase{"storyLineOfAnEndlessChapter", "StoryLinesData", "10101,8888888,1,1,Player,Player,,Story/1\n", 1, 1, 0,
                      "(8888888, 1, 1) do not make the id 10101"},
        RuleFaultCase{"npcIdOfAnotherType", "NpcBaseData", std::string(kNpc) + "3,Claud,F7DCC8,3E4A6B,2A3350,3,1.2,5.3\n", 2, 2, 0,
                      "differs from the NpcType number of Claud"},
        RuleFaultCase{"npcTooTall", "NpcBaseData", "1,Player,FFE6D4,8C5A3C,5E3A26,6,1.2,4.5\n", 1, 1, 5, "SizeLevel 6 is outside 1 .. 5"},
        RuleFaultCase{"noFirstLook", "NpcBaseData", "2,Claud,F7DCC8,3E4A6B,2A3350,3,1.2,5.3\n", 1, 0, -1, "no row 1"},
        RuleFaultCase{"noFirstFace", "NpcFacialData", "201,Claud,1,102001,101001,0,103001,0,0\n", 1, 0, -1, "no row 101"},
        RuleFaultCase{"heroineStartsWithNothingOn", "NpcCostumeData", "31000101,Player,106001,0\n", 1, 0, -1,
                      "no Player costume has DefaultEquip"}),
    [](const auto& p) { return std::string(p.param.name); });

// A refusal names one problem, the earliest in the file, whether it stopped the table or not.
TEST(TableLoad, TheFirstProblemIsTheEarliest) {
    Log::StartCapture();
    const LoadResult r = *LoadTable("NpcBaseData", std::string(kNpc) + "2,Claud,nothex,3E4A6B,2A3350,3,1,1\n3,Iris,x");
    Log::StopCapture();
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, 3);
    ASSERT_NE(r.FirstProblem(), nullptr);
    EXPECT_EQ(r.FirstProblem()->line, 2);
    EXPECT_EQ(r.FirstProblem()->Message(),
              "NpcBaseData line 2, column 2 (SkinColor): SkinColor \"nothex\" is no hexadecimal colour (RRGGBB or RRGGBBAA)");
}

// An empty colour fails BoutiqueSetData in mannequinColourLeftEmpty, but here channel 2 and the
// three after FFFFFF are empty and the table stays valid.
TEST(TableLoad, AVariationMayLeaveChannelsEmpty) {
    const LoadResult r = Load<ColorVariationData>("10108001,108001,top_001_pink,1,F29BB8CC,,FFFFFF,,,,Pink");
    EXPECT_TRUE(r.Valid()) << r.FirstProblem()->Message();
}

TEST(TableLoad, BadEnumerationNamesItsType) {
    std::string part = kPart;
    // The first replace swaps one character for one, so the sub-type still starts at character 2
    // for the second. "top" differs from the member only in case.
    LoadResult r = Load<PartsData>(std::string(kPart) + "\n" + part.replace(0, 1, "2").replace(2, 3, "top"));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(r.error->Message(), "PartsData line 2, column 1 (PartsSubType): \"top\" is not a member of PartsSubType");
}

TEST(TableLoad, KeepsRowsWithExtraCellsButWarns) {
    // The first row has four cells for three columns. The surplus cell costs one warning, and the
    // row still counts.
    LoadResult r = Load<TextBoxData>("1,a,b,c\n2,d,e\n");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.rows, 2);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 1);
}

TEST(TableLoad, DispatchesByTableName) {
    ASSERT_EQ(TableNames().size(), 13u);
    Log::StartCapture();
    EXPECT_TRUE(LoadTableByName("TextBoxData", "7,a,b"));
    EXPECT_FALSE(LoadTableByName("TextBoxData", "x,a,b"));
    EXPECT_FALSE(LoadTableByName("NoSuchData", "1"));
    Log::StopCapture();
    // The text "x,a,b" failed at its first row, so it removed the row with key 7 and put nothing
    // in its place. The unknown table name changed nothing here.
    EXPECT_EQ(FindTable("TextBoxData")->size(), 0);
    ASSERT_TRUE(LoadTableByName("TextBoxData", "7,'a,b',c"));
    // The key comes out as a JSON number, and the quoted comma stays inside its cell without the
    // quotes.
    EXPECT_EQ(FindTable("TextBoxData")->rowJson(0).dump(), R"({"TypeId":7,"ResourcePath":"a,b","IconPath":"c"})");
}

}  // namespace
}  // namespace pelloria
