#pragma once
// Lets maps keyed by std::string be searched with a string_view without building a string.
#include <functional>
#include <string>
#include <string_view>

namespace pelloria {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace pelloria
