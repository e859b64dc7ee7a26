#pragma once
// Thumbnail files of the save store. A file is written to a temporary name, synced and renamed over
// the old one, so a crash leaves either the old picture or the new one, never a torn file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria::SaveFiles {

[[nodiscard]] bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   std::string* error = nullptr);
// None when the file does not exist or cannot be read (`error` says which, empty when missing).
std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::string* error = nullptr);
// True when the file is gone afterwards (also when it never existed).
bool Remove(const std::string& path);

}  // namespace pelloria::SaveFiles
