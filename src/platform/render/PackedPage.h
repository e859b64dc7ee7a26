#pragma once
// Atlas pages packed for loading: the pixels exactly as the texture takes them (RGBA8 rows or BC3
// blocks), LZ4-compressed. Unpacking is a copy at memory speed, straight into the upload buffer,
// where a PNG costs a decode and a conversion.
//
// File layout, little-endian: "PLPG", u32 version (1), u32 format (1 RGBA8, 2 BC3), u32 width,
// u32 height, u32 unpacked bytes, u32 packed bytes, u32 reserved (0); then the LZ4 block.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/TextureDecoder.h"

namespace pelloria {

enum class PackedFormat : std::uint32_t { Rgba8 = 1, Bc3 = 2 };

// The GL internal format of BC3 (S3TC DXT5) blocks.
inline constexpr unsigned int kGlCompressedRgbaS3tcDxt5 = 0x83F3;

// Bytes of BC3 blocks for a picture of that size (4 x 4 pixels a 16-byte block).
std::size_t Bc3Size(int width, int height);

// Packs the raw bytes of a page (RGBA8: width * height * 4; BC3: Bc3Size).
std::vector<std::uint8_t> PackPage(PackedFormat format, int width, int height, std::span<const std::uint8_t> raw);

// Reads a packed page file; none, with `error` saying why, when it is malformed.
std::optional<TexturePixels> UnpackPage(std::span<const std::uint8_t> file, std::string& error);
std::optional<TexturePixels> LoadPackedPage(const std::string& path);

}  // namespace pelloria
