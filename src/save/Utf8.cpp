/*
 * Walks bytes as UTF-8 one character at a time. FirstInvalidByte and Escape share one decoder step
 * that gives a character's length or 0, and differ in what they do at 0: the first stops there,
 * the second writes the byte as hex and goes on. Length skips that step and relies on its input
 * being well-formed.
 */
#include "save/Utf8.h"

namespace pelloria::Utf8 {
namespace {

// The length of the well-formed character starting at `at`, 0 when there is none.
std::size_t CharacterAt(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; they end
    // in the final else, as do stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end of a cut-off
    // character.
    if (at + n > s.size()) return 0;
    if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return n;
}

}  // namespace

std::optional<std::size_t> FirstInvalidByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharacterAt(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::nullopt;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    // Counts every byte except continuation bytes (10xxxxxx): for C3 A9, C3 counts and A9 does
    // not, giving 1.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string Escape(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = CharacterAt(bytes, i);
        if (n == 0) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            // Only one byte is consumed, so the next is tried as a fresh start: E2 82 41 becomes
            // \xE2\x82A.
            ++i;
        } else if (bytes[i] == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace pelloria::Utf8
