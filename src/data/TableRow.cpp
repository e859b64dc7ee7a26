#include "data/TableRow.h"

#include <charconv>

namespace pelloria {

std::string TableError::Message() const {
    std::string out = table + " line " + std::to_string(line);
    if (column >= 0) {
        out += ", column " + std::to_string(column);
        if (!field.empty()) out += " (" + field + ")";
    }
    out += ": " + cause;
    return out;
}

std::string QuoteForMessage(std::string_view cell) {
    constexpr std::size_t kMax = 40;
    std::string out = "\"";
    for (char c : cell.substr(0, kMax)) {
        if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) out += '?';
        else out += c;
    }
    if (cell.size() > kMax) out += "...";
    out += '"';
    return out;
}

namespace detail {
double FloatForJson(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc{}) std::from_chars(buffer, end, out);
    return out;
}
}  // namespace detail

}  // namespace pelloria
