#include <gtest/gtest.h>

#include "save/Utf8.h"

namespace pelloria {
namespace {

// Only well-formed UTF-8 is text; everything else is told apart byte by byte and escaped so that
// the original bytes can be read back from the escaped form.
TEST(Utf8, WellFormedTextIsToldApartFromOtherBytesAndEscapedReversibly) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> firstInvalid;
        std::string escaped;
    } cases[] = {
        {"ASCII", "Mira", std::nullopt, "Mira"},
        {"two, three and four bytes", "é미😀", std::nullopt, "é미😀"},
        {"the last code point", "\xF4\x8F\xBF\xBF", std::nullopt, "\xF4\x8F\xBF\xBF"},
        {"a stray continuation byte", "a\x80z", 1, "a\\x80z"},
        {"a lead byte cut short", "ab\xE1\x80", 2, "ab\\xE1\\x80"},
        {"an overlong slash", "\xC0\xAF", 0, "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", 0, "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", 0, "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, "\\xF4\\x90\\x80\\x80"},
        {"a byte that never starts UTF-8", "x\xFF", 1, "x\\xFF"},
        {"a backslash among bad bytes", "\\x\xFE", 2, "\\\\x\\xFE"},
        {"a NUL is text", std::string("a\0b", 3), std::nullopt, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::FirstInvalidByte(c.bytes), c.firstInvalid);
        EXPECT_EQ(Utf8::Escape(c.bytes), c.escaped);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Escape(c.bytes)));
    }
    EXPECT_EQ(Utf8::Length("é미😀a"), 4u);
}

}  // namespace
}  // namespace pelloria
