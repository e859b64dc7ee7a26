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
    Log::StartCapture();
    LoadResult r = Row::LoadData(text);
    std::string captured = Log::StopCapture();
    if (log) *log = captured;
    return r;
}

const char* kPart = "1,Top,None,B,A,S,SS,B,Cuty,Simple,None,None,None,Pink,0,1,0,0,None,30,0,0,top,top_001,icon_1";

TEST(TableLoad, KeepsRowsInFileOrderAndFindsByKey) {
    ASSERT_TRUE(Load<TextBoxData>("30,box_c,icon_c\n10,box_a,icon_a\n20,'box, b',icon_b\n").Ok());
    ASSERT_EQ(TextBoxData::Size(), 3);
    EXPECT_EQ(TextBoxData::At(0).TypeId(), 30);
    EXPECT_EQ(TextBoxData::At(1).TypeId(), 10);
    EXPECT_EQ(TextBoxData::At(2).ResourcePath(), "box, b");
    EXPECT_EQ(TextBoxData::Find(10)->ResourcePath(), "box_a");
    EXPECT_EQ(TextBoxData::Find(15), nullptr);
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
    EXPECT_FLOAT_EQ(n.SkinColorValue()->g, 0xE6 / 255.0f);
    ASSERT_TRUE(n.HairColorAValue());
    EXPECT_FLOAT_EQ(n.HairColorAValue()->r, 0x8C / 255.0f);
    // A colour text that does not parse is no row error: readers skip that colour.
    EXPECT_EQ(n.HairColorB(), "nothex");
    EXPECT_FALSE(n.HairColorBValue());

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
    part = kPart;
    EXPECT_FALSE(Load<PartsData>(part.replace(2, 3, "32")).Ok());  // no sub-type has number 32
}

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

TEST(TableLoad, BadEnumerationNamesItsType) {
    std::string part = kPart;
    LoadResult r = Load<PartsData>(std::string(kPart) + "\n" + part.replace(0, 1, "2").replace(2, 3, "top"));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(r.error->Message(), "PartsData line 2, column 1 (PartsSubType): \"top\" is not a member of PartsSubType");
}

TEST(TableLoad, KeepsRowsWithExtraCellsButWarns) {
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
    EXPECT_EQ(FindTable("TextBoxData")->size(), 0);
    ASSERT_TRUE(LoadTableByName("TextBoxData", "7,'a,b',c"));
    EXPECT_EQ(FindTable("TextBoxData")->rowJson(0).dump(), R"({"TypeId":7,"ResourcePath":"a,b","IconPath":"c"})");
}

}  // namespace
}  // namespace pelloria
