#pragma once
// The text format shared by all game data tables: lines split at line feeds, no header row, an
// exactly empty line skipped; in each line the two characters backslash and "n" become a line feed
// and carriage returns are removed; cells split at a comma only when an even number of single quotes
// follows that comma up to the end of the line; single quotes are removed from the cells wherever
// they stand. One linear scan per line, no regular expressions.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

class TableParser {
public:
    // The longest line a table may hold, in bytes. The longest shipped row is under 150 bytes; a
    // line past this bound is a damaged or foreign file, so it is neither split nor copied.
    static constexpr std::size_t kMaxLineLength = 4096;

    explicit TableParser(std::string_view text) : text_(text) {}

    // Moves to the next line that is not exactly empty. False when the text is exhausted. A line
    // longer than kMaxLineLength is looked at only up to the bound: it counts as one line, with
    // IsTooLong() set and no cells, and the next call goes on after its line feed.
    bool Next();

    // 1-based number of the current line in the text (skipped empty lines count too).
    int LineNumber() const { return lineNumber_; }
    // The current line held nothing but carriage returns: it is not skipped, and is a data error.
    bool IsOnlyCarriageReturns() const { return onlyCarriageReturns_; }
    // The current line is longer than kMaxLineLength: a data error, its cells are not read.
    bool IsTooLong() const { return tooLong_; }
    // The current line holds nothing but ASCII without NUL bytes, so its cells need no CellTextFault.
    bool IsPlainAscii() const { return plainAscii_; }
    // Cells of the current line; valid until the next call of Next().
    std::span<const std::string_view> Cells() const { return cells_; }

    // Splits one line (without its line feed) into cells, applying every rule above.
    static std::vector<std::string> SplitLine(std::string_view line);

private:
    void SplitCurrent(std::string_view line);

    std::string_view text_;
    std::size_t position_ = 0;
    bool done_ = false;
    int lineNumber_ = 0;
    bool onlyCarriageReturns_ = false;
    bool tooLong_ = false;
    bool plainAscii_ = true;
    bool skipRestOfLine_ = false;  // the current line was too long: its end is not found yet
    std::string buffer_;  // all cells of the current line, back to back, cleaned and unquoted
    std::vector<std::pair<std::size_t, std::size_t>> bounds_;  // cells in reverse order
    std::vector<std::string_view> cells_;
};

// Strict conversions of single cells, shared by the loader and the tools. Integers are decimal with
// an optional sign; spaces and tabs around a number or a member name are ignored.
bool ParseIntCell(std::string_view cell, int& out);
bool ParseFloatCell(std::string_view cell, float& out);
// A decimal integer: 0 is false, any other value true.
bool ParseBoolCell(std::string_view cell, bool& out);

// Why a cell's text cannot be a table's text: it holds a NUL byte, or bytes that are not UTF-8
// (names and translation keys would show garbled). Empty when the text is fine.
std::string_view CellTextFault(std::string_view cell);

}  // namespace pelloria
