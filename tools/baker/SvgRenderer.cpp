#include "SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace pelloria::baker {

namespace {

std::optional<SvgRender> RenderHandle(RsvgHandle* handle, double scale, const std::string& name) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    SvgRender out;
    if (hasViewBox) {
        out.viewX = viewBox.x;
        out.viewY = viewBox.y;
        out.viewWidth = viewBox.width;
        out.viewHeight = viewBox.height;
    } else {
        double w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
            Log::Error(name + ": the SVG has neither a viewBox nor a size in pixels");
            return std::nullopt;
        }
        out.viewWidth = w;
        out.viewHeight = h;
    }
    if (out.viewWidth <= 0 || out.viewHeight <= 0) {
        Log::Error(name + ": the SVG has an empty viewBox");
        return std::nullopt;
    }
    const int pw = static_cast<int>(std::ceil(out.viewWidth * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(out.viewHeight * scale - 1e-6));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) {
        Log::Error(name + ": rendered size " + std::to_string(pw) + "x" + std::to_string(ph) + " is out of range");
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, out.viewWidth * scale, out.viewHeight * scale};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        Log::Error(name + ": rendering failed: " + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    out.image = Image(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ph; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pw; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            std::uint8_t* p = out.image.At(x, y);
            p[3] = static_cast<std::uint8_t>(a);
            if (a == 0) continue;
            // Cairo stores premultiplied colour; the atlas pages keep straight alpha.
            const unsigned rgb[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255u, (rgb[c] * 255 + a / 2) / a));
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

std::optional<SvgRender> RenderSvgText(const std::string& text, double scale, const std::string& nameForErrors) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        Log::Error(nameForErrors + ": " + (error ? error->message : "cannot parse SVG"));
        if (error) g_error_free(error);
        return std::nullopt;
    }
    rsvg_handle_set_dpi(handle, 96.0);
    auto result = RenderHandle(handle, scale, nameForErrors);
    g_object_unref(handle);
    return result;
}

std::optional<SvgRender> RenderSvgFile(const std::string& path, double scale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return RenderSvgText(buffer.str(), scale, path);
}

}  // namespace pelloria::baker
