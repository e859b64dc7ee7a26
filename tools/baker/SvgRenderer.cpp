/*
 * Turns SVG text or files into straight-alpha images, with librsvg drawing into a cairo surface
 * whose pixels are then converted. Text passes through figure substitution, is parsed into a
 * handle, gets its view size read and is drawn at the requested scale. The fitted path parses the
 * file itself and draws twice from one handle, first to find the visible content and then to place
 * it in the box. The figure folder is the one piece of state kept between calls, so it has to be
 * set before drawings that name figures are rendered. Failures are logged where they occur and
 * reach the caller as an empty optional.
 */
#include "SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace pelloria::baker {

namespace {

// Fills only the view fields of `out`; the image comes later from Draw. Without a viewBox the
// origin stays at 0, 0 and the pixel size stands in for the view size.
bool ReadViewBox(RsvgHandle* handle, const std::string& name, SvgRender& out) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) {
        out.viewX = viewBox.x;
        out.viewY = viewBox.y;
        out.viewWidth = viewBox.width;
        out.viewHeight = viewBox.height;
    } else {
        double w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
            Log::Error(name + ": the SVG has neither a viewBox nor a size in pixels");
            return false;
        }
        out.viewWidth = w;
        out.viewHeight = h;
    }
    // Both sources of the size end here, so later code may rely on a positive width and height.
    if (out.viewWidth <= 0 || out.viewHeight <= 0) {
        Log::Error(name + ": the SVG has an empty viewBox");
        return false;
    }
    return true;
}

// Draws the document with its viewBox scaled by `scale` and shifted by (dx, dy) pixels into a
// pw x ph straight-alpha image.
bool Draw(RsvgHandle* handle, const SvgRender& view, double scale, double dx, double dy, int pw, int ph, const std::string& name, Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // The shift is applied before librsvg scales the document, so dx and dy are in output pixels,
    // not viewBox units.
    cairo_translate(cr, dx, dy);
    // librsvg fits the viewBox into this rectangle, which is how the scale takes effect; the
    // viewBox origin lands on the rectangle's corner, so viewX and viewY need no handling here.
    RsvgRectangle viewport{0, 0, view.viewWidth * scale, view.viewHeight * scale};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        Log::Error(name + ": rendering failed: " + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    image = Image(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ph; ++y) {
        // Rows are found by stride, because cairo may pad them beyond pw * 4 bytes. Each pixel is
        // one native-endian 32-bit word with alpha in the top byte, so the shifts below hold on
        // either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pw; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            std::uint8_t* p = image.At(x, y);
            p[3] = static_cast<std::uint8_t>(a);
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (a == 0) continue;
            // Cairo stores premultiplied colour; the atlas pages keep straight alpha.
            const unsigned rgb[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255u, (rgb[c] * 255 + a / 2) / a));
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

// The caller owns the returned handle and must release it with g_object_unref; null means the
// error is already logged.
RsvgHandle* OpenHandle(const std::string& text, const std::string& name) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        Log::Error(name + ": " + (error ? error->message : "cannot parse SVG"));
        if (error) g_error_free(error);
        return nullptr;
    }
    // Physical units such as inches need a resolution to become pixels, so this is set before any
    // size is read.
    rsvg_handle_set_dpi(handle, 96.0);
    return handle;
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<SvgRender> RenderHandle(RsvgHandle* handle, double scale, const std::string& name) {
    SvgRender out;
    if (!ReadViewBox(handle, name, out)) return std::nullopt;
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110, and
    // a bare ceil would add an empty 111th column.
    const int pw = static_cast<int>(std::ceil(out.viewWidth * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(out.viewHeight * scale - 1e-6));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) {
        Log::Error(name + ": rendered size " + std::to_string(pw) + "x" + std::to_string(ph) + " is out of range");
        return std::nullopt;
    }
    if (!Draw(handle, out, scale, 0, 0, pw, ph, name, out.image)) return std::nullopt;
    return out;
}

// A function-local static is constructed on first use, so it does not depend on initialization
// order between source files.
std::string& FigureFolder() {
    static std::string folder;
    return folder;
}

std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes yield n + 1 digits and the rest is padding: "M" becomes "TQ==" and "Ma"
        // becomes "TWE=".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Every href="figure:NAME" becomes the figure's PNG, inline.
std::string WithFigures(const std::string& text, const std::string& nameForErrors) {
    static constexpr std::string_view kMark = "href=\"figure:";
    if (text.find(kMark) == std::string::npos) return text;
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = text.find(kMark, at)) != std::string::npos;) {
        const std::size_t nameStart = hit + kMark.size(), nameEnd = text.find('"', nameStart);
        // With no closing quote there is no name to read; the append after the loop copies the
        // remaining text unchanged.
        if (nameEnd == std::string::npos) break;
        const std::string name = text.substr(nameStart, nameEnd - nameStart);
        out.append(text, at, hit - at);
        std::string png;
        // Only a plain file stem is looked up, so a name cannot lead to another folder or bring
        // its own extension.
        if (!FigureFolder().empty() && name.find_first_of("/\\.") == std::string::npos) {
            std::ifstream in(FigureFolder() + "/" + name + ".png", std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (in) png = bytes.str();
        }
        if (png.empty()) {
            Log::Warning(nameForErrors + ": the figure \"" + name + "\" is not drawn (pelloria-cast --figures draws it " +
                         "during the build's bake); it is left out");
            out += "href=\"";
        } else {
            out += "href=\"data:image/png;base64," + Base64(png);
        }
        // Copying resumes at the closing quote, which ends the attribute opened in either branch;
        // a missing figure thus becomes href="".
        at = nameEnd;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

void SetFigureFolder(const std::string& folder) { FigureFolder() = folder; }

// Figures are put in before parsing, since librsvg only sees the final text. The handle is
// released whether or not rendering succeeds.
std::optional<SvgRender> RenderSvgText(const std::string& source, double scale, const std::string& nameForErrors) {
    const std::string text = WithFigures(source, nameForErrors);
    RsvgHandle* handle = OpenHandle(text, nameForErrors);
    if (!handle) return std::nullopt;
    auto result = RenderHandle(handle, scale, nameForErrors);
    g_object_unref(handle);
    return result;
}

std::optional<SvgRender> RenderSvgFile(const std::string& path, double scale) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return RenderSvgText(*text, scale, path);
}

std::optional<SvgRender> RenderSvgFileFitted(const std::string& path, int boxWidth, int boxHeight, int padding) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    RsvgHandle* handle = OpenHandle(*text, path);
    if (!handle) return std::nullopt;
    std::optional<SvgRender> result;
    // Find the content at one pixel per unit, then draw it again at the scale that fills the box.
    if (auto probe = RenderHandle(handle, 1.0, path)) {
        // The probe has one pixel per unit, so these bounds are in viewBox units measured from the
        // viewBox corner, as the placement below expects.
        const Rect b = OpaqueBounds(probe->image);
        const double innerW = boxWidth - 2.0 * padding, innerH = boxHeight - 2.0 * padding;
        if (b.Empty() || innerW <= 0 || innerH <= 0) {
            Log::Error(path + ": nothing to fit into the icon box");
        } else {
            // The smaller ratio keeps the proportions and lets the tighter side fill the box. For
            // a 128 x 128 box with padding 8, content 200 x 100 at (50, 20) gets scale 0.56, dx
            // -20 and dy 24.8, so its left edge lands at 50 * 0.56 - 20 = 8.
            const double scale = std::min(innerW / b.width, innerH / b.height);
            const double dx = boxWidth / 2.0 - (b.x + b.width / 2.0) * scale;
            const double dy = boxHeight / 2.0 - (b.y + b.height / 2.0) * scale;
            // The copy keeps the document's view fields, while Draw replaces the probe image with
            // one of exactly the box size.
            SvgRender out = *probe;
            if (Draw(handle, out, scale, dx, dy, boxWidth, boxHeight, path, out.image)) result = std::move(out);
        }
    }
    g_object_unref(handle);
    return result;
}

}  // namespace pelloria::baker
