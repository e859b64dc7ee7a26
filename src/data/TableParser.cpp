#include "data/TableParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pelloria {

bool TableParser::Next() {
    const char* data = text_.data();
    if (skipRestOfLine_) {
        skipRestOfLine_ = false;
        const void* lf = position_ < text_.size() ? std::memchr(data + position_, '\n', text_.size() - position_) : nullptr;
        if (!lf) done_ = true;
        else position_ = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
    }
    while (!done_) {
        const std::size_t start = position_;
        const std::size_t rest = text_.size() - start;
        // The line feed is looked for only within the bound: a line past it is read no further
        // unless the next line is asked for.
        const std::size_t window = std::min(rest, kMaxLineLength + 1);
        const void* lf = window > 0 ? std::memchr(data + start, '\n', window) : nullptr;
        ++lineNumber_;
        tooLong_ = false;
        std::size_t end;
        if (lf) {
            end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            position_ = end + 1;
        } else if (rest > kMaxLineLength) {
            tooLong_ = true;
            onlyCarriageReturns_ = false;
            plainAscii_ = true;
            bounds_.clear();
            cells_.clear();
            position_ = start + window;
            skipRestOfLine_ = true;
            return true;
        } else {
            end = text_.size();
            done_ = true;
        }
        if (end == start) continue;  // an exactly empty line (also the one after a final line feed)
        SplitCurrent(text_.substr(start, end - start));
        return true;
    }
    return false;
}

// One scan from the end of the line to its start. Walking backwards, the number of single quotes
// seen so far is the number that follows the current position, which decides whether a comma
// splits. Characters are written from the back of the buffer, so cells come out in order; quotes and
// carriage returns are not written, and backslash + "n" becomes a line feed. That pair never
// overlaps itself, so matching it backwards finds the same pairs as a forward replacement; it is
// matched in the raw line, before carriage returns are removed, as the format requires.
void TableParser::SplitCurrent(std::string_view line) {
    buffer_.resize(line.size());
    char* out = buffer_.data();
    std::size_t write = line.size();
    std::size_t cellEnd = write;
    std::size_t quotesAfter = 0;
    bool onlyCr = true;
    unsigned unusual = 0;  // a NUL byte, or any byte with the high bit set
    bounds_.clear();
    for (std::size_t i = line.size(); i-- > 0;) {
        const char c = line[i];
        unusual |= (c == '\0') | (static_cast<unsigned char>(c) >> 7);
        if (c == '\r') continue;
        onlyCr = false;
        if (c == '\'') {
            ++quotesAfter;
        } else if (c == ',' && (quotesAfter & 1u) == 0) {
            bounds_.push_back({write, cellEnd});
            cellEnd = write;
        } else if (c == 'n' && i > 0 && line[i - 1] == '\\') {
            out[--write] = '\n';
            --i;
        } else {
            out[--write] = c;
        }
    }
    bounds_.push_back({write, cellEnd});
    onlyCarriageReturns_ = onlyCr;
    plainAscii_ = unusual == 0;
    cells_.clear();
    for (auto it = bounds_.rbegin(); it != bounds_.rend(); ++it)
        cells_.emplace_back(out + it->first, it->second - it->first);
}

std::vector<std::string> TableParser::SplitLine(std::string_view line) {
    TableParser parser(line);
    parser.SplitCurrent(line);
    std::vector<std::string> cells;
    cells.reserve(parser.cells_.size());
    for (auto c : parser.cells_) cells.emplace_back(c);
    return cells;
}

namespace {
std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no "+" sign; one is accepted, but not before a "-".
std::string_view DropPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}
}  // namespace

bool ParseIntCell(std::string_view cell, int& out) {
    cell = DropPlus(Trim(cell));
    if (cell.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc{} || end != cell.data() + cell.size()) return false;
    out = value;
    return true;
}

bool ParseFloatCell(std::string_view cell, float& out) {
    cell = DropPlus(Trim(cell));
    if (cell.empty()) return false;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseBoolCell(std::string_view cell, bool& out) {
    int value = 0;
    if (!ParseIntCell(cell, value)) return false;
    out = value != 0;
    return true;
}

std::string_view CellTextFault(std::string_view cell) {
    constexpr std::string_view kNul = "the text holds a NUL byte (a damaged file, or no table at all)";
    constexpr std::string_view kNotUtf8 = "the text is not UTF-8 (translations and names would show garbled)";
    for (std::size_t i = 0; i < cell.size();) {
        const auto c = static_cast<unsigned char>(cell[i]);
        if (c == 0) return kNul;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return kNotUtf8;
        }
        if (i + extra >= cell.size()) return kNotUtf8;
        std::uint32_t code = c & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(cell[i + k]);
            if ((n & 0xC0) != 0x80) return kNotUtf8;
            code = (code << 6) | (n & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past the last plane are no UTF-8 either.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kNotUtf8;
        i += extra + 1;
    }
    return {};
}

}  // namespace pelloria
