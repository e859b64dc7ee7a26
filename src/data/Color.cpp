/*
 * Converts between hexadecimal colour text and float channels. ParseTableColor only puts "#" in
 * front and leaves checking the digits to ParseHtmlColor.
 */
#include "data/Color.h"

#include <cmath>

namespace pelloria {
namespace {
// Gives 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // Alpha starts at 1, so a colour of six digits comes out opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Example: "80" is 8 * 16 + 0 = 128, which gives about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseTableColor(std::string_view cell) {
    if (cell.size() != 6 && cell.size() != 8) return std::nullopt;
    // Room for "#" and eight digits; the view carries its length, so no terminator is needed.
    char buffer[9];
    buffer[0] = '#';
    for (std::size_t i = 0; i < cell.size(); ++i) buffer[i + 1] = cell[i];
    return ParseHtmlColor(std::string_view(buffer, cell.size() + 1));
}

std::string ToHexColor(const Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {color.r, color.g, color.b, color.a}) {
        // Clamping keeps a channel such as 1.2 from indexing past the digit table. 0.5 becomes
        // 127.5, rounds to 128 and is written "80".
        const float clamped = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
        const int v = static_cast<int>(std::lround(clamped * 255.0f));
        out.push_back(kDigits[v / 16]);
        out.push_back(kDigits[v % 16]);
    }
    return out;
}

}  // namespace pelloria
