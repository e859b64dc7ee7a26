#pragma once
// An RGBA colour with float channels 0..1, and the hexadecimal colour texts of the tables.
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

// An HTML-style colour: "#" followed by six (RRGGBB) or eight (RRGGBBAA) hexadecimal digits, either
// case. Anything else does not parse.
std::optional<Color> ParseHtmlColor(std::string_view text);

// A table's colour cell: the hexadecimal digits without the leading "#" (readers put it in front).
std::optional<Color> ParseTableColor(std::string_view cell);

// "RRGGBBAA" in upper case, channels rounded to the nearest of 0..255.
std::string ToHexColor(const Color& color);

}  // namespace pelloria
