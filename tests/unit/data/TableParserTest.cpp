/*
 * Checks how TableParser cuts a text into lines and cells, and how single cells are read as
 * numbers or refused as text. Splitting is tested on chosen lines and again on random ones,
 * against a plain regular-expression version kept here as the reference. The line tests call
 * Next() until it returns false and read the number, cells and flags of the current line in
 * between.
 */
#include "data/TableParser.h"

#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelloria {
namespace {

using Cells = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    Cells cells;
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, SplitsCleansAndUnquotes) {
    EXPECT_EQ(TableParser::SplitLine(GetParam().line), GetParam().cells);
}

// A comma splits only when an even number of quotes follows it. In "1,don't,x" the first comma has
// one quote after it and stays in its cell, while the second has none and splits. In
// doubleBackslashN the line holds two backslashes and an n; the second backslash pairs with the n,
// so the first one survives before the newline.
INSTANTIATE_TEST_SUITE_P(
    Format, SplitLineTest,
    ::testing::Values(
        SplitCase{"plain", "1,Top,abc", {"1", "Top", "abc"}},
        SplitCase{"quotedComma", "1,'Hello, world',x", {"1", "Hello, world", "x"}},
        SplitCase{"twoQuotedCommas", "'a,b','c,d'", {"a,b", "c,d"}},
        SplitCase{"quoteInsideWord", "1,don't,x", {"1,dont", "x"}},  // odd quotes after the first comma keep it
        SplitCase{"quotesInsideAWord", "a,b'c'd", {"a", "bcd"}},
        SplitCase{"quotesDroppedEverywhere", "it''s,o'k'", {"its", "ok"}},
        SplitCase{"backslashN", "1,first\\nsecond", {"1", "first\nsecond"}},
        SplitCase{"doubleBackslashN", "a\\\\nb", {"a\\\nb"}},
        SplitCase{"carriageReturnRemoved", "1,abc\r", {"1", "abc"}},
        SplitCase{"crInsideBackslashN", "a\\\rnb", {"a\\nb"}},  // the pair is matched before CRs go
        SplitCase{"emptyCells", ",,", {"", "", ""}},
        SplitCase{"trailingComma", "a,", {"a", ""}},
        SplitCase{"onlyQuotes", "''", {""}},
        SplitCase{"onlyCarriageReturn", "\r", {""}}),
    [](const auto& p) { return std::string(p.param.name); });

// The loader must split exactly like the regular expression the format is defined by. Compare on
// random short lines over the characters that matter.
Cells SplitByRegex(const std::string& raw) {
    std::string line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            line += '\n';
            ++i;
        } else {
            line += raw[i];
        }
    }
    // This has to come after the loop: with the CR gone first, a backslash and an n on either side
    // of it would meet and turn into a newline.
    std::erase(line, '\r');
    // The lookahead consumes quotes in pairs up to the end of the line, so a comma with an odd
    // number after it does not match. The object is static so that the pattern is compiled once
    // and not on each call.
    static const std::regex comma(",(?=(?:[^']*'[^']*')*[^']*$)");
    Cells cells;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), comma); it != std::sregex_iterator(); ++it) {
        cells.push_back(line.substr(start, static_cast<std::size_t>(it->position()) - start));
        start = static_cast<std::size_t>(it->position() + it->length());
    }
    // The text after the last matching comma is a cell too, so an empty line gives one empty cell
    // and "a," gives two.
    cells.push_back(line.substr(start));
    // The quotes may go only now, because the split depends on counting them.
    for (auto& c : cells) std::erase(c, '\'');
    return cells;
}

TEST(TableParser, AgreesWithTheDefiningRegularExpression) {
    // A fixed seed repeats the same lines, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // Ten characters, with comma and quote listed twice to be drawn twice as often. The backslash
    // and the n are separate characters, so escape pairs arise by chance.
    const std::string alphabet = "ab,,''\\n\r ";
    std::uniform_int_distribution<std::size_t> length(0, 14), pick(0, alphabet.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        for (std::size_t n = length(random); n > 0; --n) line += alphabet[pick(random)];
        ASSERT_EQ(TableParser::SplitLine(line), SplitByRegex(line)) << "line: " << ::testing::PrintToString(line);
    }
}

// What the parser reported for one line, copied so that whole texts can be compared with a single
// ==.
struct Row {
    int line;
    Cells cells;
    bool onlyCr;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> Lines(std::string_view text) {
    std::vector<Row> rows;
    TableParser parser(text);
    while (parser.Next()) rows.push_back({parser.LineNumber(), Cells(parser.Cells().begin(), parser.Cells().end()), parser.IsOnlyCarriageReturns()});
    return rows;
}

TEST(TableParser, SkipsExactlyEmptyLinesButNotCarriageReturnLines) {
    EXPECT_EQ(Lines("a,b\n\nc\n"), (std::vector<Row>{{1, {"a", "b"}, false}, {3, {"c"}, false}}));
    // A line holding just a CR is reported, with one empty cell and its flag set, so that the
    // loader can refuse it.
    EXPECT_EQ(Lines("a\n\r\nb"), (std::vector<Row>{{1, {"a"}, false}, {2, {""}, true}, {3, {"b"}, false}}));
    EXPECT_EQ(Lines("a\r\nb\r\n"), (std::vector<Row>{{1, {"a"}, false}, {2, {"b"}, false}}));
    EXPECT_TRUE(Lines("").empty());
    EXPECT_TRUE(Lines("\n\n").empty());
}

// A line past the bound is one line with no cells, whatever its length; the lines after it are
// read as usual.
TEST(TableParser, LooksAtALongLineOnlyUpToTheBound) {
    const std::size_t max = TableParser::kMaxLineLength;
    struct Case {
        const char* name;
        std::string text;
        std::vector<Row> rows;  // onlyCr stands for "too long" here
    };
    // A line of exactly the bound is read as usual, and one byte more leaves it without cells.
    // Carriage returns count towards the length even though splitting would remove them.
    const Case cases[] = {
        {"atTheBound", std::string(max, 'a') + "\nb", {{1, {std::string(max, 'a')}, false}, {2, {"b"}, false}}},
        {"oneByteOver", std::string(max + 1, 'a') + "\nb", {{1, {}, true}, {2, {"b"}, false}}},
        {"tenMegabytesBetweenRows", "a,b\n" + std::string(10u << 20, 'x') + "\nc,d\n",
         {{1, {"a", "b"}, false}, {2, {}, true}, {3, {"c", "d"}, false}}},
        {"overAtTheEnd", "a\n" + std::string(max + 1, 'z'), {{1, {"a"}, false}, {2, {}, true}}},
        {"overWithCarriageReturns", std::string(max + 1, '\r') + "\n", {{1, {}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> rows;
        TableParser parser(c.text);
        while (parser.Next()) rows.push_back({parser.LineNumber(), Cells(parser.Cells().begin(), parser.Cells().end()), parser.IsTooLong()});
        EXPECT_EQ(rows, c.rows);
    }
}

// What a cell may hold is UTF-8 text without NUL bytes: names and translation keys are shown.
TEST(TableParser, FindsCellTextThatIsNoText) {
    using namespace std::string_literals;
    struct Case {
        std::string cell;
        std::string causePart;  // empty: the text is fine
    };
    // The s suffix keeps the bytes after the NUL, which a plain literal would lose. The last cases
    // look like complete sequences but encode values that UTF-8 forbids: ED A0 80 would be U+D800
    // and F4 90 80 80 would be U+110000.
    const Case cases[] = {
        {"", ""},
        {"plain ascii", ""},
        {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", ""},  // two, three and four bytes
        {"a\0b"s, "NUL byte"},
        {"\xC3", "not UTF-8"},               // cut short at the end
        {"\xC3(", "not UTF-8"},              // no continuation byte
        {"\x80", "not UTF-8"},               // a continuation byte first
        {"\xC0\xAF", "not UTF-8"},           // an overlong "/"
        {"\xED\xA0\x80", "not UTF-8"},       // a surrogate
        {"\xF4\x90\x80\x80", "not UTF-8"},   // past the last plane
        {"\xFF", "not UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string_view fault = CellTextFault(c.cell);
        // Searching for an empty string succeeds in any text, so the fault-free cases need a check
        // of their own.
        if (c.causePart.empty())
            EXPECT_TRUE(fault.empty()) << ::testing::PrintToString(c.cell) << ": " << fault;
        else
            EXPECT_NE(fault.find(c.causePart), std::string_view::npos) << ::testing::PrintToString(c.cell) << ": " << fault;
    }
}

struct NumberCase {
    const char* cell;
    bool ok;
    int value;
};

TEST(TableParser, ParsesIntegerCellsStrictly) {
    // Blanks around the number and one sign are accepted. 99999999999 does not fit an int, and
    // "12a" fails because the whole cell must be a number.
    for (auto c : {NumberCase{"42", true, 42}, NumberCase{"-7", true, -7}, NumberCase{"+5", true, 5},
                   NumberCase{" 12\t", true, 12}, NumberCase{"", false, 0}, NumberCase{"1.5", false, 0},
                   NumberCase{"12a", false, 0}, NumberCase{"99999999999", false, 0}, NumberCase{"+-1", false, 0}}) {
        int value = 0;
        EXPECT_EQ(ParseIntCell(c.cell, value), c.ok) << c.cell;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.cell;
        }
    }
    bool flag = false;
    // Flags are written as numbers: 2 counts as true, and the word "true" is refused.
    EXPECT_TRUE(ParseBoolCell("2", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ParseBoolCell("0", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(ParseBoolCell("true", flag));
    float f = 0;
    EXPECT_TRUE(ParseFloatCell("-1.25", f));
    EXPECT_FLOAT_EQ(f, -1.25f);
    // Infinity is refused although it is a valid float, and a comma is no decimal point.
    EXPECT_FALSE(ParseFloatCell("inf", f));
    EXPECT_FALSE(ParseFloatCell("1,5", f));
}

}  // namespace
}  // namespace pelloria
