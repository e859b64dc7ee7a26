/*
 * Holds pictures as tightly packed RGBA bytes and moves them between PNG data, SDL surfaces and
 * files. Loading runs from LoadPng through DecodePng, which checks signature, header and size
 * before SDL_image decodes, and ends in FromSurface, which copies the rows. Saving runs from
 * SavePng through EncodePng, where a small SDL stream collects the encoder's output in memory. The
 * pixel methods rely on the buffer being exactly width times height times 4 bytes, and an empty
 * picture has no buffer at all.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace pelloria {
namespace {

constexpr int kMaxSide = Image::MaxSize.width;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL_RWops that appends whatever is written to a byte vector.
struct VectorWriter {
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Bytes(rw).size()); }
    // Moves the write position only, without growing the buffer. From position 10, an offset of -4
    // with RW_SEEK_CUR gives 6. A target before the start returns -1 and leaves the position as it
    // was.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        auto& pos = Position(rw);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(pos) : Size(rw);
        Sint64 target = base + offset;
        if (target < 0) return -1;
        pos = static_cast<std::size_t>(target);
        return target;
    }
    // The stream is only for writing, so a read reports zero objects.
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites bytes already present and grows the vector only past its end. With 10 bytes
    // stored and the position at 8, writing 4 bytes replaces two and extends the vector to 12.
    // After a seek beyond the end, resize fills the gap with zeros. The return value counts
    // objects, not bytes, as SDL expects.
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto& bytes = Bytes(rw);
        auto& pos = Position(rw);
        const std::size_t n = size * count;
        if (pos + n > bytes.size()) bytes.resize(pos + n);
        std::memcpy(bytes.data() + pos, data, n);
        pos += n;
        return count;
    }
    // Frees only the SDL_RWops; the vector and the position belong to the caller.
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
    static std::vector<std::uint8_t>& Bytes(SDL_RWops* rw) {
        return *static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    }
    static std::size_t& Position(SDL_RWops* rw) { return *static_cast<std::size_t*>(rw->hidden.unknown.data2); }
};

}  // namespace

// A side that is zero, negative or above the maximum leaves the picture empty without a log
// message, so callers must check Empty(). The product is computed in size_t because 16384 x 16384
// x 4 is 2^30 bytes, and larger factors would soon overflow int.
Image::Image(int width, int height, Rgba8 fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(fill);
}

std::optional<Image> Image::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return std::nullopt;
    // Checked before the copy because the Image constructor would answer such a size with an empty
    // picture instead of an error.
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) {
        Log::Error("Image: unsupported picture size " + std::to_string(surface->w) + "x" + std::to_string(surface->h));
        return std::nullopt;
    }
    // A decoded RGBA PNG is already in our layout: copied once, not converted first.
    SurfacePtr converted;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            Log::Error(std::string("Image: cannot convert picture: ") + SDL_GetError());
            return std::nullopt;
        }
        rgba = converted.get();
    }
    Image image(rgba->w, rgba->h);
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width_) * 4;
    // Copied row by row because an SDL surface may pad its rows: pitch is the distance between
    // source rows, while ours are exactly width times 4 bytes.
    for (int y = 0; y < image.height_; ++y) {
        std::memcpy(image.pixels_.data() + static_cast<std::size_t>(y) * rowBytes,
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return image;
}

std::optional<ImageSize> Image::ReadPngSize(std::span<const std::uint8_t> bytes) {
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for width
    // and height, so every read below stays inside the span.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return std::nullopt;
    // PNG numbers are big-endian: the bytes 00 00 01 00 give 256 on any machine.
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    // The decoder takes its size from this same chunk, which must come first and be 13 bytes long.
    if (be32(8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = be32(16), h = be32(20);
    // A PNG side is at most 2^31 - 1; anything above is not a size at all.
    if (w > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
        h > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image> Image::DecodePng(std::span<const std::uint8_t> bytes, std::string_view source, ImageSize limit) {
    // The upper bound matters because SDL_RWFromConstMem takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error(std::string(source) + ": not a PNG picture (no data)");
        return std::nullopt;
    }
    // Checked before SDL_image sees it, so that other formats are not accepted by accident.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
        Log::Error(std::string(source) + ": not a PNG picture (bad signature)");
        return std::nullopt;
    }
    const std::optional<ImageSize> size = ReadPngSize(bytes);
    if (!size) {
        Log::Error(std::string(source) + ": not a PNG picture (no readable header)");
        return std::nullopt;
    }
    // A caller can lower the limit but not raise it: 20000 x 100 becomes 16384 x 100.
    limit.width = std::min(limit.width, MaxSize.width);
    limit.height = std::min(limit.height, MaxSize.height);
    const std::string claimed = std::to_string(size->width) + " x " + std::to_string(size->height);
    if (size->width == 0 || size->height == 0) {
        Log::Error(std::string(source) + ": PNG size " + claimed + " holds no picture");
        return std::nullopt;
    }
    if (size->width > limit.width || size->height > limit.height) {
        Log::Error(std::string(source) + ": PNG of " + claimed + " pixels is larger than " +
                   std::to_string(limit.width) + " x " + std::to_string(limit.height) +
                   ", the most such a picture can be; it is not decoded");
        return std::nullopt;
    }
    // SDL reads the caller's bytes in place, so they must stay valid until decoding ends. The 1
    // passed to the loader makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr);
    if (!surface) {
        Log::Error(std::string(source) + ": cannot decode PNG: " + IMG_GetError());
        return std::nullopt;
    }
    auto image = FromSurface(surface.get());
    if (!image) Log::Error(std::string(source) + ": cannot use the decoded PNG");
    return image;
}

std::optional<Image> Image::DecodePng(std::span<const std::uint8_t> bytes, std::string_view source) {
    return DecodePng(bytes, source, MaxSize);
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open picture file");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, path);
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (Empty()) {
        Log::Error("Image: cannot encode an empty picture as PNG");
        return out;
    }
    // The surface borrows pixels_ instead of copying it, and freeing the surface leaves the pixels
    // alone. The const_cast is needed only because SDL takes a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_, height_,
                                                          32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("Image: cannot wrap pixels for PNG: ") + SDL_GetError());
        return out;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return out;
    std::size_t position = 0;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = VectorWriter::Size;
    rw->seek = VectorWriter::Seek;
    rw->read = VectorWriter::Read;
    rw->write = VectorWriter::Write;
    rw->close = VectorWriter::Close;
    // The stream keeps pointers to these two locals, so it must be closed before the function
    // returns; the final argument of IMG_SavePNG_RW does that.
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = &position;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        Log::Error(std::string("Image: PNG encoding failed: ") + IMG_GetError());
        // Drops any partly written output, so that an empty result means failure to SavePng.
        out.clear();
    }
    return out;
}

bool Image::SavePng(const std::string& path) const {
    const auto bytes = EncodePng();
    if (bytes.empty()) return false;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            Log::Error(path + ": cannot write picture file");
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out write errors, such as a full disk, before the old file is
        // replaced. The enclosing block then closes the stream ahead of the rename.
        if (!file.flush()) {
            Log::Error(path + ": writing the picture failed");
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error(path + ": cannot replace picture file: " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

Rgba8 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const auto* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Rgba8 c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

// Swaps rows from both ends through one spare row. With 5 rows it swaps 0 with 4 and 1 with 3, and
// the middle one stays; an empty picture never enters the loop.
void Image::FlipVertically() {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        auto* a = pixels_.data() + static_cast<std::size_t>(top) * rowBytes;
        auto* b = pixels_.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

void Image::ForceOpaque() {
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

// Divides each colour by its alpha, adding a / 2 to round to nearest. At alpha 128, a stored 64
// becomes (64 * 255 + 64) / 128 = 128. A colour larger than its alpha would exceed 255 and is
// clamped, and alpha 0 gives black, which avoids dividing by zero. Applying it twice brightens
// translucent pixels again, so call it once per read-back.
void Image::Unpremultiply() {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            pixels_[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (pixels_[i + c] * 255u + a / 2) / a));
        }
    }
}

}  // namespace pelloria
