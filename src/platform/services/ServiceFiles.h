#pragma once
// File helpers the local services share: safe names, whole-file writes that never leave half a
// file behind, bounded reads, file addresses, and where the desktop keeps its pictures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// A single file or folder name: not empty, no "/" or NUL, not "." or "..", at most 255 bytes.
bool IsPlainFileName(std::string_view name);

// Writes `bytes` to a hidden temporary file beside `path`, flushes it to disk and renames it over
// `path`. On failure nothing is left behind and `error` says why.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);

// The whole file, when it is a regular file of at most `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                                       std::string* error);

// "file://" and the absolute path with everything but unreserved characters and "/" escaped.
std::string FileUrl(const std::string& absolutePath);

// $XDG_PICTURES_DIR when it is an absolute path, else the desktop's pictures folder named in
// user-dirs.dirs, else $HOME/Pictures; empty without a home folder.
std::string DesktopPicturesDirectory();

// The eight bytes every PNG file starts with.
bool HasPngSignature(std::span<const std::uint8_t> bytes);

}  // namespace pelloria
