#pragma once
// Reading a whole file, the one way every loader does it.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace pelloria {

// The file's bytes, or none when it cannot be opened.
inline std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

}  // namespace pelloria
