#pragma once
// Stored texts are meant to be UTF-8, but the preference file can hand back any bytes (a blob, or a
// text written by some other program): these tell the two apart and make any bytes printable.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria::Utf8 {

// Where the first byte that is not well-formed UTF-8 starts (overlong forms, surrogates and code
// points beyond U+10FFFF included); none when the whole text is well-formed.
std::optional<std::size_t> FirstInvalidByte(std::string_view text);
inline bool IsValid(std::string_view text) { return !FirstInvalidByte(text).has_value(); }
// The number of code points of well-formed text.
std::size_t Length(std::string_view text);
// Well-formed UTF-8 for any bytes: each byte that is not part of a well-formed character becomes
// the four characters \xNN (upper-case hex) and every backslash is doubled, so the original bytes
// can be told back exactly.
std::string Escape(std::string_view bytes);

}  // namespace pelloria::Utf8
