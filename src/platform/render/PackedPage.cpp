/*
 * Turns the raw bytes of a page into a 32-byte header followed by an LZ4 block, and back. Both
 * directions use the same size formula, so a page whose dimensions disagree with its byte count is
 * refused either way. Reading checks the header before it allocates the output, then decompresses
 * straight into the pixel storage of the result. Malformed bytes are reported as text, which the
 * loader that takes a path logs with that path.
 */
#include "platform/render/PackedPage.h"

#include <lz4.h>
#include <lz4hc.h>

#include <cstring>
#include <fstream>

#include "platform/core/Log.h"

namespace pelloria {
namespace {

constexpr char kMagic[4] = {'P', 'L', 'P', 'G'};
constexpr std::uint32_t kVersion = 1;
// Four magic bytes and seven 32-bit fields: 4 + 7 * 4 = 32. The offsets read in UnpackPage follow
// the order of the Put calls in PackPage.
constexpr std::size_t kHeaderSize = 32;
// Larger than any page the renderer takes (2048 x 2048 RGBA is 16 MiB): a bad header cannot make
// us allocate gigabytes.
constexpr std::uint32_t kMaxUnpacked = 64u << 20;

void Put(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x0102 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The caller must make sure that four bytes exist at `at`; UnpackPage does so with its header size
// check.
std::uint32_t Get(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

std::size_t RawSize(PackedFormat format, int width, int height) {
    return format == PackedFormat::Bc3 ? Bc3Size(width, height)
                                       : static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

std::size_t Bc3Size(int width, int height) {
    // Each side is rounded up to whole blocks: 5 x 5 pixels take 2 * 2 blocks, which is 64 bytes.
    return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) * 16;
}

std::vector<std::uint8_t> PackPage(PackedFormat format, int width, int height, std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> out;
    // An empty result is how failure is reported. The upper limit also keeps the size within the
    // int that LZ4 takes.
    if (raw.size() != RawSize(format, width, height) || raw.size() > kMaxUnpacked) return out;
    const int bound = LZ4_compressBound(static_cast<int>(raw.size()));
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(bound));
    // The high-compression packer costs only the baker; unpacking is equally fast either way.
    const int n = LZ4_compress_HC(reinterpret_cast<const char*>(raw.data()), reinterpret_cast<char*>(packed.data()),
                                  static_cast<int>(raw.size()), bound, LZ4HC_CLEVEL_DEFAULT);
    if (n <= 0) return out;
    out.insert(out.end(), kMagic, kMagic + 4);
    Put(out, kVersion);
    Put(out, static_cast<std::uint32_t>(format));
    Put(out, static_cast<std::uint32_t>(width));
    Put(out, static_cast<std::uint32_t>(height));
    Put(out, static_cast<std::uint32_t>(raw.size()));
    Put(out, static_cast<std::uint32_t>(n));
    Put(out, 0);
    // The buffer was sized for the worst case, so just its first n bytes go into the file.
    out.insert(out.end(), packed.begin(), packed.begin() + n);
    return out;
}

std::optional<TexturePixels> UnpackPage(std::span<const std::uint8_t> file, std::string& error) {
    // The length test must come first: memcmp and the Get calls below read inside the header.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 4) != 0) {
        error = "not a packed page";
        return std::nullopt;
    }
    if (Get(file, 4) != kVersion) {
        error = "packed page version " + std::to_string(Get(file, 4)) + " is not known";
        return std::nullopt;
    }
    const std::uint32_t format = Get(file, 8);
    if (format != static_cast<std::uint32_t>(PackedFormat::Rgba8) && format != static_cast<std::uint32_t>(PackedFormat::Bc3)) {
        error = "packed page format " + std::to_string(format) + " is not known";
        return std::nullopt;
    }
    const std::uint32_t width = Get(file, 12), height = Get(file, 16), raw = Get(file, 20), packed = Get(file, 24);
    // The side limits come before the casts to int and the product. The byte count must then match
    // exactly; 4096 x 4096 RGBA8 gives 67108864 bytes, which is just the largest size accepted.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        raw != RawSize(static_cast<PackedFormat>(format), static_cast<int>(width), static_cast<int>(height)) ||
        raw > kMaxUnpacked) {
        error = "packed page size " + std::to_string(width) + "x" + std::to_string(height) + " does not fit its data";
        return std::nullopt;
    }
    if (packed != file.size() - kHeaderSize) {
        error = "packed page is cut short or too long";
        return std::nullopt;
    }
    TexturePixels pixels;
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    // Points into the storage of `pixels`, so neither buffer may be resized before the data is in
    // it.
    std::uint8_t* target = nullptr;
    if (format == static_cast<std::uint32_t>(PackedFormat::Bc3)) {
        pixels.compressedFormat = kGlCompressedRgbaS3tcDxt5;
        pixels.blocks.resize(raw);
        target = pixels.blocks.data();
    } else {
        pixels.rgba = Image(pixels.width, pixels.height);
        target = pixels.rgba.Data();
    }
    const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(file.data() + kHeaderSize), reinterpret_cast<char*>(target),
                                      static_cast<int>(packed), static_cast<int>(raw));
    // LZ4 returns a negative number for malformed input and the byte count otherwise, so a block
    // that yields fewer bytes than the header announced is refused too.
    if (n != static_cast<int>(raw)) {
        error = "packed page data is damaged";
        return std::nullopt;
    }
    return pixels;
}

std::optional<TexturePixels> LoadPackedPage(const std::string& path) {
    // Opening at the end makes tellg give the file size; seekg then goes back to the start for the
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error(path + ": cannot open packed page");
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(in.tellg());
    std::vector<std::uint8_t> bytes(size);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::Error(path + ": cannot read packed page");
        return std::nullopt;
    }
    std::string error;
    auto pixels = UnpackPage(bytes, error);
    if (!pixels) Log::Error(path + ": " + error);
    return pixels;
}

}  // namespace pelloria
