/*
 * Pixel operations on straight-alpha RGBA images, together with reading and writing them as PNG.
 * The functions share no state: they return a new image or rectangle, or change the image they are
 * handed. Colour under zero alpha counts as data here, since Crop, Blit and WritePng carry it
 * along unchanged while BleedColour fills it in. Downscale2x sets the colour of fully transparent
 * results to black, so a halved image needs BleedColour again before its edges can be filtered
 * without darkening.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/Log.h"

namespace pelloria::baker {

Rect Rect::Union(const Rect& o) const {
    // The position of an empty rectangle must not count: a default one at (0, 0) joined with {10,
    // 10, 5, 5} would otherwise stretch to {0, 0, 15, 15}.
    if (o.Empty()) return *this;
    if (Empty()) return o;
    const int l = std::min(x, o.x);
    const int t = std::min(y, o.y);
    const int r = std::max(Right(), o.Right());
    const int b = std::max(Bottom(), o.Bottom());
    return {l, t, r - l, b - t};
}

Rect OpaqueBounds(const Image& image) {
    // The limits start inverted, so the first visible pixel sets all four; maxX staying at -1
    // means none was found.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // Both limits are inclusive, hence the + 1: visible columns 3 to 7 make a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Crop(const Image& image, const Rect& r) {
    Image out(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        std::copy_n(image.At(r.x, r.y + y), static_cast<std::size_t>(r.width) * 4, out.At(0, y));
    }
    return out;
}

void BleedColour(Image& image) {
    // Grow the coloured area ring by ring; each transparent pixel takes the average colour of
    // its already-coloured neighbours. A few rings are enough for filtering and mip levels.
    const int w = image.width, h = image.height;
    if (w == 0 || h == 0) return;
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int i = 0; i < w * h; ++i) known[static_cast<std::size_t>(i)] = image.pixels[static_cast<std::size_t>(i) * 4 + 3] != 0;
    for (int ring = 0; ring < 4; ++ring) {
        // New pixels are marked in a copy, so they become sources in the next ring only. Marking
        // them in `known` would let colour run along the scan direction within one pass.
        std::vector<std::uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t idx = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (known[idx]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t nidx = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx);
                        if (!known[nidx]) continue;
                        const std::uint8_t* p = &image.pixels[nidx * 4];
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* p = &image.pixels[idx * 4];
                // Adding n / 2 rounds to nearest: a sum of 5 over 2 neighbours gives 3. Alpha is
                // left at zero, so the picture looks the same.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
                next[idx] = 1;
                changed = true;
            }
        }
        known.swap(next);
        if (!changed) break;
    }
}

void Blit(Image& dst, const Image& src, int x, int y, int extrude) {
    for (int sy = -extrude; sy < src.height + extrude; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        // Clamping the source position is what repeats the border: for a 10-pixel-wide source and
        // an extrude of 2, columns -2 and -1 read column 0, and 10 and 11 read column 9.
        const int cy = std::clamp(sy, 0, src.height - 1);
        for (int sx = -extrude; sx < src.width + extrude; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const int cx = std::clamp(sx, 0, src.width - 1);
            std::copy_n(src.At(cx, cy), 4, dst.At(dx, dy));
        }
    }
}

Image Downscale2x(const Image& image) {
    // Odd sizes round up, so 5 pixels become 3 and the last column or row is averaged from fewer
    // samples, which `count` tracks.
    Image out((image.width + 1) / 2, (image.height + 1) / 2);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int acc[4] = {0, 0, 0, 0};
            int count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = x * 2 + dx, sy = y * 2 + dy;
                    if (sx >= image.width || sy >= image.height) continue;
                    const std::uint8_t* p = image.At(sx, sy);
                    // Weighting by alpha keeps the colour of transparent pixels out of the
                    // average. One opaque red pixel among four gives alpha 64 and still full red.
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * p[3];
                    acc[3] += p[3];
                    ++count;
                }
            }
            std::uint8_t* o = out.At(x, y);
            o[3] = static_cast<std::uint8_t>((acc[3] + count / 2) / count);
            for (int c = 0; c < 3; ++c) o[c] = acc[3] == 0 ? 0 : static_cast<std::uint8_t>((acc[c] + acc[3] / 2) / acc[3]);
        }
    }
    return out;
}

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool WritePng(const Image& image, const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Log::Error(path + ": cannot open for writing");
        return false;
    }
    // With null handlers libpng uses its default error handling, which jumps back to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // A libpng error lands here by longjmp, which skips destructors; keep objects that need one
    // out of the code between this point and the end of encoding. `file` was made earlier, so
    // returning closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error(path + ": PNG encoding failed");
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.At(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPng(const std::string& path, Image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        Log::Error(path + ": cannot read PNG");
        return false;
    }
    // Asking for this format makes libpng convert other PNG layouts to 8-bit RGBA, which is what
    // Image holds.
    img.format = PNG_FORMAT_RGBA;
    // Decoding goes to a local image, so `out` keeps its old content on failure.
    Image result(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, result.pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        Log::Error(path + ": PNG decoding failed");
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace pelloria::baker
