#pragma once
// RGBA images with straight alpha, the unit the baker renders, trims, packs and writes.
#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::baker {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect Union(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, straight alpha, rows top to bottom

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The box of pixels whose alpha is not zero; empty when the image is fully transparent.
Rect OpaqueBounds(const Image& image);

// Copies the rectangle `r` (which must lie inside the image) into a new image.
Image Crop(const Image& image, const Rect& r);

// Gives every fully transparent pixel the colour of its nearest visible neighbours, so that
// bilinear sampling at a sprite's edge does not pull in black from the transparent area.
void BleedColour(Image& image);

// Copies `src` into `dst` at (x, y) and repeats its outermost rows and columns `extrude` pixels
// outwards, so sampling at the region's border behaves like clamping to its edge.
void Blit(Image& dst, const Image& src, int x, int y, int extrude);

// Halves the image (box filter over premultiplied values, result back to straight alpha).
Image Downscale2x(const Image& image);

// Writes an 8-bit RGBA PNG. The output depends only on the pixels (no time stamps, fixed
// compression settings), so the same image always gives the same bytes.
[[nodiscard]] bool WritePng(const Image& image, const std::string& path);
[[nodiscard]] bool ReadPng(const std::string& path, Image& out);

}  // namespace pelloria::baker
