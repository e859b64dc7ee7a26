#pragma once
// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from top to bottom.
// Atlas pages, thumbnails, screenshots and imported pictures all pass through it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace pelloria {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A picture size: what a PNG header claims, or the largest a decode may accept.
struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    // The largest picture any decode accepts (the largest texture the renderer can hold).
    static constexpr ImageSize MaxSize{16384, 16384};

    // The width and height in the PNG's header (the IHDR chunk right after the signature), read
    // without decoding anything; none when the bytes do not begin as a PNG does.
    static std::optional<ImageSize> ReadPngSize(std::span<const std::uint8_t> bytes);
    // PNG decoding of a picture no larger than `limit`. The header is read first, so a picture
    // beyond the limit is refused before a single pixel is decoded: decoding costs memory and time
    // by the size the header claims, not by the size of the file. `source` names the data (a file
    // name) in the log message on failure; the bytes are only read.
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string_view source,
                                          ImageSize limit);
    // For the game's own assets, bounded only by MaxSize. Pictures from the save store or the
    // gallery are decoded with the limit of what they can legitimately be.
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string_view source = "PNG data");
    static std::optional<Image> LoadPng(const std::string& path);
    // Any SDL surface (text rendered by SDL_ttf, for example), converted to RGBA.
    static std::optional<Image> FromSurface(SDL_Surface* surface);

    // PNG encoding; empty on failure (logged).
    std::vector<std::uint8_t> EncodePng() const;
    // Writes to a temporary file beside `path` and renames it, so a crash never leaves half a file.
    [[nodiscard]] bool SavePng(const std::string& path) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixels row by row from the top, 4 bytes each, no padding.
    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::size_t SizeInBytes() const { return pixels_.size(); }

    // Coordinates from the top-left; out of range reads give transparent black, writes are ignored.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 color);
    void Fill(Rgba8 color);

    void FlipVertically();
    // Screenshots: the window's alpha is meaningless, so pictures for people are made opaque.
    void ForceOpaque();
    // Turns premultiplied colour (what blending leaves in a render target) back into straight colour.
    void Unpremultiply();

    friend bool operator==(const Image&, const Image&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace pelloria
