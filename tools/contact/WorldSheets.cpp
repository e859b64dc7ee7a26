/*
 * Draws contact sheets of the baked background art as PNGs, and checks the same art against the
 * rules its users rely on. Both jobs first load the scene tables into BackgroundData and
 * TextBoxData, which the row lookups then read as shared state, so that load has to come before
 * any sheet or check. Baked atlases are read into memory as pages plus named regions; a table row
 * names a sprite, the atlas finds its region, and the untrimmed picture is rebuilt from the page
 * before it is drawn or measured. Cairo does the drawing. Missing sprites become labels on most
 * sheets and entries in the problem list of the check.
 */
#include "WorldSheets.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SvgRenderer.h"
#include "data/BackgroundData.h"
#include "data/Enums.h"
#include "data/TextBoxData.h"
#include "platform/core/Log.h"
#include "studio/SceneRules.h"

namespace fs = std::filesystem;

namespace pelloria::contact {

using baker::AtlasRegion;
using baker::Image;

// The pointer refers into the region map, so it holds as long as the atlas lives and that entry
// stays. Callers take null to mean the sprite was not baked.
const AtlasRegion* BakedAtlas::Find(const std::string& region) const {
    auto it = regions.find(region);
    return it == regions.end() ? nullptr : &it->second;
}

// Undoes the trimming: the packed rectangle is copied back to its offset inside a canvas of the
// original size. With a 40 x 30 region at offset (10, 5), the rectangle's first pixel lands at
// (10, 5) and its last at (49, 34).
Image BakedAtlas::Original(const AtlasRegion& r) const {
    // At least 1 x 1, because DrawFitted divides by both sides of the image.
    Image out(std::max(1, r.originalWidth), std::max(1, r.originalHeight));
    // A page index the atlas does not hold gives back the canvas with nothing copied into it.
    if (r.page < 0 || static_cast<std::size_t>(r.page) >= pages.size()) return out;
    const Image& page = pages[static_cast<std::size_t>(r.page)];
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const int ox = r.offsetX + x, oy = r.offsetY + y;
            // Pixels that an offset pushes outside the original canvas are dropped, since the copy
            // writes straight into the output's memory.
            if (ox < 0 || oy < 0 || ox >= out.width || oy >= out.height) continue;
            // A region running past the page's right or bottom edge is copied as far as the page
            // reaches.
            if (r.x + x >= page.width || r.y + y >= page.height) continue;
            std::copy_n(page.At(r.x + x, r.y + y), 4, out.At(ox, oy));
        }
    return out;
}

// All or nothing: one unreadable page fails the whole atlas, so a returned atlas has an image for
// every page its file lists. The cause is logged here, and callers need only test the result.
std::optional<BakedAtlas> LoadBakedAtlas(const fs::path& atlasFile) {
    std::ifstream in(atlasFile, std::ios::binary);
    if (!in) {
        Log::Error(atlasFile.generic_string() + ": cannot open the atlas; bake it first");
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches together with a file of the wrong shape.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("pages") || !doc.contains("regions")) {
        Log::Error(atlasFile.generic_string() + ": not an atlas (needs \"pages\" and \"regions\")");
        return std::nullopt;
    }
    BakedAtlas atlas;
    atlas.name = doc.value("name", std::string());
    atlas.scale = doc.value("scale", 1.0);
    for (const auto& p : doc["pages"]) {
        // Page files are named relative to the folder of the atlas file, not to the working
        // directory.
        const fs::path file = atlasFile.parent_path() / p.value("file", std::string());
        Image img;
        if (!baker::ReadPng(file.generic_string(), img)) {
            Log::Error(file.generic_string() + ": cannot read the atlas page");
            return std::nullopt;
        }
        std::error_code ec;
        // Pushed together with the image, so pageBytes[i] is the size on disk of pages[i]; the art
        // check reports pages by that index. The error_code form keeps a failed size query from
        // throwing.
        atlas.pageBytes.push_back(fs::file_size(file, ec));
        atlas.pages.push_back(std::move(img));
    }
    for (const auto& r : doc["regions"]) {
        AtlasRegion reg;
        reg.name = r.value("name", std::string());
        reg.page = r.value("page", 0);
        reg.x = r.value("x", 0);
        reg.y = r.value("y", 0);
        reg.width = r.value("width", 0);
        reg.height = r.value("height", 0);
        reg.offsetX = r.value("offsetX", 0);
        reg.offsetY = r.value("offsetY", 0);
        // Without an original size the packed size stands in, so the region counts as untrimmed.
        // This is why width and height are read first.
        reg.originalWidth = r.value("originalWidth", reg.width);
        reg.originalHeight = r.value("originalHeight", reg.height);
        // A border is taken when it has exactly four entries, in the order left, right, top,
        // bottom that DrawNineSlice and SliceProblem read. Otherwise the region keeps its default
        // border.
        if (r.contains("border") && r["border"].is_array() && r["border"].size() == 4)
            for (std::size_t i = 0; i < 4; ++i) reg.border[i] = r["border"][i].get<int>();
        // Regions are keyed by name, so a later region with the same name replaces the earlier
        // one.
        atlas.regions[reg.name] = reg;
    }
    return atlas;
}

// Fills the static tables that RowsOf, the sheets and the checks read. Returns true when both
// tables loaded.
bool LoadSceneTables(const fs::path& assetDir) {
    // Reads one table file whole and hands its text to the given loader. The loader is a parameter
    // because each table class has its own LoadData and result to ask.
    auto load = [&](const char* table, auto loader) {
        const fs::path file = assetDir / "tables" / (std::string(table) + ".csv");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error(file.generic_string() + ": cannot open the table");
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        const auto result = loader(text.str());
        if (!result.Ok()) {
            Log::Error(file.generic_string() + ": the table does not load; run pelloria-data check");
            return false;
        }
        return true;
    };
    // Kept in two variables so the second table is still tried, and its errors logged, when the
    // first one fails.
    const bool backgrounds = load("BackgroundData", [](const std::string& t) { return BackgroundData::LoadData(t); });
    const bool boxes = load("TextBoxData", [](const std::string& t) { return TextBoxData::LoadData(t); });
    return backgrounds && boxes;
}

namespace {

// Channels run from 0 to 1. The default is opaque white, which as a multiplier leaves an image
// unchanged.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// Splits 0xRRGGBB into channels with full alpha: 0xff6fa5 gives 255, 111 and 165 over 255, about
// 1, 0.435 and 0.647.
Rgba Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1}; }

// The image as a premultiplied cairo surface, multiplied by `tint` as the game's image colour does.
cairo_surface_t* ToSurface(const Image& img, const Rgba& tint = {}) {
    // The caller owns the surface and has to destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    auto* data = cairo_image_surface_get_data(s);
    // Cairo chooses the row length in bytes, so rows are found by the stride and not by width
    // times four.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* q = img.At(x, y);
            const double a = q[3] / 255.0 * tint.a;
            // Colour is scaled by the tint and by the final alpha, because ARGB32 stores
            // premultiplied channels. A value of 200 with tint 0.5 and alpha 128 of 255 becomes
            // 200 * 0.5 * 0.502, stored as 50. The tint has to stay within 0 to 1, or a channel
            // could exceed its alpha or spill into the neighbouring byte.
            auto channel = [&](int c, double t) { return static_cast<std::uint32_t>(std::lround(q[c] * t * a)); };
            row[x] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (channel(0, tint.r) << 16) | (channel(1, tint.g) << 8) | channel(2, tint.b);
        }
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s);
    return s;
}

// A light checkerboard that lets transparent parts of a sprite show. The clip cuts the last tiles
// when the area is not a multiple of 16.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (double cy = 0; cy < h; cy += 16)
        for (double cx = 0; cx < w; cx += 16) {
            // Both steps are multiples of 16, so the sum over 16 is column plus row: cx 32 and cy
            // 16 give 3, an odd number and a light tile.
            const bool dark = static_cast<int>((cx + cy) / 16) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.87 : 0.95, dark ? 0.86 : 0.94, dark ? 0.91 : 0.97);
            cairo_rectangle(cr, x + cx, y + cy, 16, 16);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// The y coordinate is the text's baseline, not its top. The dark text colour stays set on the
// context afterwards, so a caller that draws next sets its own source.
void Label(cairo_t* cr, double x, double y, const std::string& text, double size = 13, bool bold = false) {
    cairo_set_source_rgb(cr, 0.25, 0.18, 0.27);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Draws `img` scaled to fit (w, h) at (x, y), centred, never enlarged beyond `maxScale`.
void DrawFitted(cairo_t* cr, const Image& img, double x, double y, double w, double h, const Rgba& tint = {}, double maxScale = 1.0) {
    cairo_surface_t* s = ToSurface(img, tint);
    // The tighter side decides. A 300 x 150 sprite in a 204 x 204 box gets min(0.68, 1.36) = 0.68,
    // is drawn 204 x 102, and the translation below adds 51 above it. With the default limit of 1,
    // small sprites keep their own size.
    const double scale = std::min(maxScale, std::min(w / img.width, h / img.height));
    cairo_save(cr);
    cairo_translate(cr, x + (w - img.width * scale) / 2, y + (h - img.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the surface
    // becomes the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// Draws a nine-slice sprite stretched to (w, h) at (x, y): corners kept, edges and centre stretched.
void DrawNineSlice(cairo_t* cr, const Image& img, const std::array<int, 4>& border, double x, double y, double w, double h, const Rgba& tint) {
    cairo_surface_t* s = ToSurface(img, tint);
    // Four cut positions per axis, in the sprite and in the target, bound three bands. A sprite
    // 100 wide with borders 20 and 30, stretched to 200 at x 0, is cut at 0, 20, 70, 100 and
    // placed at 0, 20, 170, 200: the middle grows from 50 to 150 while the corners keep their
    // size.
    const double sx[4] = {0, static_cast<double>(border[0]), static_cast<double>(img.width - border[1]), static_cast<double>(img.width)};
    const double sy[4] = {0, static_cast<double>(border[2]), static_cast<double>(img.height - border[3]), static_cast<double>(img.height)};
    const double dx[4] = {x, x + border[0], x + w - border[1], x + w};
    const double dy[4] = {y, y + border[2], y + h - border[3], y + h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // A zero border gives an empty band that would divide by zero below, and a target
            // smaller than its borders gives a negative one. Both are left out.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            // Moves the slice's own corner to the origin of the scaled space; the clip above hides
            // the rest of the sprite.
            cairo_set_source_surface(cr, s, -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            // Filtering near the sprite's outer edge would otherwise blend in transparent pixels
            // from beyond it and soften the border.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    cairo_surface_destroy(s);
}

// Writes and logs, but leaves the surface to the caller, who destroys it whether or not the write
// worked.
bool WriteSurface(cairo_surface_t* surface, const fs::path& file) {
    const bool ok = cairo_surface_write_to_png(surface, file.generic_string().c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) Log::Error(file.generic_string() + ": cannot write the sheet");
    return ok;
}

std::string Price(int cookies) { return cookies > 0 ? std::to_string(cookies) + " cookies" : "free"; }

// A sheet of equal cells with a title; each cell is drawn by the callback.
struct Grid {
    // Cells are filled row by row, each with a label strip of labelH below its cellH. The sheets
    // initialise these fields by position, so their order matters.
    int columns, cellW, cellH, labelH, count;
    std::string title;

    // The callback gets the cell's index and its top left corner, and may draw its label below
    // cellH. It runs inside this call, so it can safely capture the caller's locals by reference.
    bool Render(const fs::path& file, const std::function<void(cairo_t*, int, double, double)>& cell) const {
        // Rounds up: 17 cells in 8 columns need (17 + 7) / 8 = 3 rows. An empty sheet still gets
        // one blank row under its title.
        const int rows = std::max(1, (count + columns - 1) / columns);
        const int titleH = 40;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, titleH + rows * (cellH + labelH));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 0.99, 0.98);
        cairo_paint(cr);
        Label(cr, 10, 28, title, 20, true);
        // With 8 columns of 220 x 220 cells and a 34 high strip, cell 9 is in column 1 of row 1,
        // at x 220 and y 40 + 254 = 294.
        for (int i = 0; i < count; ++i) cell(cr, i, (i % columns) * cellW, titleH + (i / columns) * (cellH + labelH));
        cairo_destroy(cr);
        const bool ok = WriteSurface(surface, file);
        cairo_surface_destroy(surface);
        return ok;
    }
};

// Keeps table order. The pointers refer to the table's own rows, so they hold until the table is
// loaded again.
std::vector<const BackgroundData*> RowsOf(BackgroundType type) {
    std::vector<const BackgroundData*> out;
    for (const auto& row : BackgroundData::All())
        if (row.BackgroundType() == type) out.push_back(&row);
    return out;
}

// One cell per table row of the type, also when its sprite was not baked: the checkerboard then
// stays empty and the label says so.
bool ItemSheet(const BakedAtlas& objects, BackgroundType type, const std::string& title, const fs::path& file) {
    const auto rows = RowsOf(type);
    Grid grid{8, 220, 220, 34, static_cast<int>(rows.size()), title};
    return grid.Render(file, [&](cairo_t* cr, int i, double x, double y) {
        const BackgroundData& row = *rows[static_cast<std::size_t>(i)];
        Checker(cr, x + 4, y + 4, grid.cellW - 8, grid.cellH - 8);
        const AtlasRegion* r = objects.Find(row.ResourcePath());
        if (r) {
            DrawFitted(cr, objects.Original(*r), x + 8, y + 8, grid.cellW - 16, grid.cellH - 16);
            Label(cr, x + 6, y + grid.cellH + 30, std::to_string(r->originalWidth) + " x " + std::to_string(r->originalHeight), 11);
        }
        Label(cr, x + 6, y + grid.cellH + 14, std::to_string(row.TypeId()) + "  " + row.ResourcePath() + (r ? "" : " (missing)") + "  " + Price(row.RequireCookie()), 12);
    });
}

// Letters along a picture's foot, one in each colour a placed letter may take, so the sheet shows
// whether they read on it.
void LettersOver(cairo_t* cr, const BakedAtlas& objects, double x, double y, double w, double h) {
    const auto letters = RowsOf(BackgroundType::Alphabet);
    const double cellW = w / static_cast<double>(scene::LetterColors.size());
    // Letters repeat when there are fewer of them than colours: with 3 letters, colour 4 takes
    // letter 1. The empty test in the condition keeps the modulo from dividing by zero.
    for (std::size_t i = 0; i < scene::LetterColors.size() && !letters.empty(); ++i) {
        const AtlasRegion* r = objects.Find(letters[i % letters.size()]->ResourcePath());
        if (!r) continue;
        const Color& c = scene::LetterColors[i];
        DrawFitted(cr, objects.Original(*r), x + static_cast<double>(i) * cellW, y, cellW, h, Rgba{c.r, c.g, c.b, c.a});
    }
}

bool PictureSheet(const BakedAtlas& images, const BakedAtlas& objects, const fs::path& file) {
    std::vector<std::pair<std::string, std::string>> cells;  // sprite, label
    for (const BackgroundData* row : RowsOf(BackgroundType::BackgroundImage))
        cells.emplace_back(row->ResourcePath(), std::to_string(row->TypeId()) + "  " + row->ResourcePath() + "  " + Price(row->RequireCookie()));
    // Pictures the code names directly may have no table row. They are added after the rows, and
    // those already listed are passed over so no picture gets two cells.
    for (const char* named : kNamedPictures)
        if (std::none_of(cells.begin(), cells.end(), [&](const auto& c) { return c.first == named; }))
            cells.emplace_back(named, std::string(named) + "  (named by code)");
    Grid grid{4, 500, 284, 22, static_cast<int>(cells.size()), "Background pictures (BackgroundImages), with letters in the colours they are placed in"};
    return grid.Render(file, [&](cairo_t* cr, int i, double x, double y) {
        const auto& [sprite, label] = cells[static_cast<std::size_t>(i)];
        const AtlasRegion* r = images.Find(sprite);
        if (r) DrawFitted(cr, images.Original(*r), x + 10, y + 6, grid.cellW - 20, grid.cellH - 12);
        // Drawn after the picture so the letters lie on top of it. They appear even when the
        // picture is missing.
        LettersOver(cr, objects, x + 14, y + grid.cellH - 70, grid.cellW - 28, 56);
        Label(cr, x + 10, y + grid.cellH + 14, label + (r ? "" : " (missing)"), 13);
    });
}

bool LetterSheet(const BakedAtlas& objects, const fs::path& file) {
    const auto rows = RowsOf(BackgroundType::Alphabet);
    // Each letter as drawn (white), then in letter colours a player might pick; all at one scale, so
    // their sizes compare as they will in a scene.
    const Rgba tints[] = {{1, 1, 1, 1}, Hex(0xff6fa5), Hex(0x59c9a5), Hex(0x6a8fe8), Hex(0xffc93c), Hex(0x9b6be0), Hex(0x40344a)};
    constexpr int kTints = static_cast<int>(std::size(tints));
    const int rowH = 96;
    std::vector<Image> images;
    int tallest = 1;
    // Starts at 16 for a margin of 8 on both sides; every letter then adds its scaled width and a
    // gap of 2, matching how x advances when drawing.
    double width = 16;
    for (const BackgroundData* row : rows)
        if (const AtlasRegion* r = objects.Find(row->ResourcePath())) {
            images.push_back(objects.Original(*r));
            tallest = std::max(tallest, images.back().height);
        }
    // The tallest letter fills the row less 8 pixels, and all share its scale: at 220 pixels tall
    // that is 88 / 220 = 0.4, so a letter 100 wide takes 40. Starting tallest at 1 keeps this
    // defined when no letter was found.
    const double scale = (rowH - 8.0) / tallest;
    for (const Image& img : images) width += img.width * scale + 2;
    const int sheetW = std::max(1000, static_cast<int>(width));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, 50 + kTints * (rowH + 8));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0.99, 0.98);
    cairo_paint(cr);
    Label(cr, 10, 28, "Letters (Alphabet): white, then tinted as the letter colour tints them", 20, true);
    for (int t = 0; t < kTints; ++t) {
        const double y = 44 + t * (rowH + 8);
        Checker(cr, 0, y, sheetW, rowH);
        double x = 8;
        for (const Image& img : images) {
            // The box is exactly as wide as the letter at the shared scale, so DrawFitted arrives
            // at that same scale, capped at 1, and centres shorter letters in the row.
            DrawFitted(cr, img, x, y + 4, img.width * scale, rowH - 8, tints[t]);
            x += img.width * scale + 2;
        }
    }
    cairo_destroy(cr);
    const bool ok = WriteSurface(surface, file);
    cairo_surface_destroy(surface);
    return ok;
}

// Whether text on a box of this colour is white (the text box's own rule).
bool WhiteTextOn(const Rgba& c) { return std::sqrt(0.299 * c.r * c.r + 0.587 * c.g * c.g + 0.114 * c.b * c.b) < 0.6275; }

// One row per box: the sprite in four tints with sample text, then a stretched version if it has a
// nine-slice border. Table rows are listed before atlas-only boxes, and the icon lookup at the end
// of the loop depends on that order.
bool TextBoxSheet(const BakedAtlas& objects, const fs::path& file) {
    const Rgba tints[] = {{1, 1, 1, 1}, Hex(0xffc4dd), Hex(0x8edfc6), Hex(0x4a3a6a)};
    constexpr int kTints = static_cast<int>(std::size(tints));
    const int colW = 300, rowH = 230, stretchW = 560;
    // The table's boxes, then boxes drawn in the atlas that no row uses yet.
    std::vector<std::pair<std::string, std::string>> boxes;  // sprite, label
    for (const auto& row : TextBoxData::All())
        boxes.emplace_back(row.ResourcePath(), std::to_string(row.TypeId()) + "  " + row.ResourcePath());
    // Picks regions whose name starts with textbox_ and that no table row has listed.
    for (const auto& [name, region] : objects.regions)
        if (name.rfind("textbox_", 0) == 0 && std::none_of(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == name; }))
            boxes.emplace_back(name, name + " (drawn, no table row yet)");
    const int rows = static_cast<int>(boxes.size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTints * colW + stretchW + 20, 44 + rows * (rowH + 24));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0.99, 0.98);
    cairo_paint(cr);
    Label(cr, 10, 28, "Text boxes (TextBoxData): as drawn, tinted with their text colour, and nine-slice stretched", 20, true);
    for (int i = 0; i < rows; ++i) {
        const auto& [sprite, name] = boxes[static_cast<std::size_t>(i)];
        const double y = 44 + i * (rowH + 24);
        Checker(cr, 0, y, kTints * colW + stretchW + 20, rowH);
        const AtlasRegion* r = objects.Find(sprite);
        std::string label = name;
        if (r) {
            const Image img = objects.Original(*r);
            label += "  " + std::to_string(r->originalWidth) + " x " + std::to_string(r->originalHeight);
            // Four zeros mean the sprite has no nine-slice border.
            const bool sliced = r->border != std::array<int, 4>{0, 0, 0, 0};
            if (sliced) {
                label += "  border " + std::to_string(r->border[0]) + "," + std::to_string(r->border[1]) + "," + std::to_string(r->border[2]) + "," +
                         std::to_string(r->border[3]);
            }
            for (int t = 0; t < kTints; ++t) {
                DrawFitted(cr, img, t * colW + 10, y + 10, colW - 20, rowH - 20, tints[t]);
                // The sample text follows the box's colour: white and the two pastel tints score
                // above the threshold and get black text, while 0x4a3a6a scores about 0.27 and
                // gets white.
                const bool white = WhiteTextOn(tints[t]);
                cairo_set_source_rgb(cr, white ? 1 : 0, white ? 1 : 0, white ? 1 : 0);
                cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
                cairo_set_font_size(cr, 22);
                cairo_text_extents_t ext;
                cairo_text_extents(cr, "Hello!", &ext);
                cairo_move_to(cr, t * colW + colW / 2.0 - ext.width / 2, y + rowH / 2.0 + 4);
                cairo_show_text(cr, "Hello!");
            }
            if (sliced) {
                // Shows the box 1.7 times as wide and 1.2 times as high, shrunk as a whole to fit
                // the row. A 400 x 200 sprite becomes 240 high, so the scale is 210 / 240 = 0.875.
                const double scale = std::min(1.0, (rowH - 20.0) / (img.height * 1.2));
                // The width limit applies on the sheet, but the slice is drawn in scaled space,
                // hence the division. For that sprite 680 * 0.875 = 595 is cut to 540, which is
                // about 617 before scaling.
                const double w = std::min<double>(stretchW - 20, img.width * 1.7 * scale) / scale, h = img.height * 1.2;
                cairo_save(cr);
                cairo_translate(cr, kTints * colW + 10, y + (rowH - h * scale) / 2);
                cairo_scale(cr, scale, scale);
                DrawNineSlice(cr, img, r->border, 0, 0, w, h, tints[1]);
                cairo_restore(cr);
            } else {
                Label(cr, kTints * colW + 20, y + rowH / 2.0, "(no nine-slice: scales as a whole)", 14);
            }
        } else {
            label += " (missing)";
        }
        // Index i matches the table because its rows were added first. Boxes found in the atlas
        // alone come after them and have no icon to name.
        const TextBoxData* row = i < TextBoxData::Size() ? &TextBoxData::At(i) : nullptr;
        Label(cr, 10, y + rowH + 17, label + (row ? "   icon " + row->IconPath() + " (CharacterIcons)" : std::string()), 13);
    }
    cairo_destroy(cr);
    const bool ok = WriteSurface(surface, file);
    cairo_surface_destroy(surface);
    return ok;
}

// One tile for each background row of every type, so the index is the row's place in the table.
bool IconSheet(const BakedAtlas& icons, const fs::path& file) {
    const auto& all = BackgroundData::All();
    Grid grid{12, 150, 150, 18, static_cast<int>(all.size()), "Selector icons (BackgroundIcons), in table order"};
    return grid.Render(file, [&](cairo_t* cr, int i, double x, double y) {
        const BackgroundData& row = all[static_cast<std::size_t>(i)];
        cairo_set_source_rgb(cr, 1, 0.97, 0.93);  // the item slot's cream card
        cairo_rectangle(cr, x + 6, y + 6, grid.cellW - 12, grid.cellH - 12);
        cairo_fill(cr);
        const AtlasRegion* r = icons.Find(row.IconPath());
        if (r) DrawFitted(cr, icons.Original(*r), x + 11, y + 11, grid.cellW - 22, grid.cellH - 22);
        Label(cr, x + 6, y + grid.cellH + 13, std::to_string(row.TypeId()) + " " + row.IconPath() + (r ? "" : " (missing)"), 10);
    });
}

}  // namespace

// Returns false when a table or atlas cannot be read, before anything is drawn, or when any sheet
// could not be written.
bool RenderWorldSheets(const fs::path& assetDir, const fs::path& outDir) {
    if (!LoadSceneTables(assetDir)) return false;
    const fs::path atlases = assetDir / "atlases";
    auto images = LoadBakedAtlas(atlases / "BackgroundImages.json");
    auto objects = LoadBakedAtlas(atlases / "BackgroundObjects.json");
    auto icons = LoadBakedAtlas(atlases / "BackgroundIcons.json");
    // Tested after all three loads, so each unreadable atlas has been logged in one run.
    if (!images || !objects || !icons) return false;
    std::error_code ec;
    // A failure here is not tested; it shows when the sheets cannot be written into the folder.
    fs::create_directories(outDir, ec);
    bool ok = PictureSheet(*images, *objects, outDir / "world_pictures.png");
    // The call stands before the && so that a failed sheet does not keep the later ones from being
    // drawn.
    ok = ItemSheet(*objects, BackgroundType::Object, "Objects", outDir / "world_objects.png") && ok;
    ok = LetterSheet(*objects, outDir / "world_letters.png") && ok;
    ok = ItemSheet(*objects, BackgroundType::Pet, "Pets", outDir / "world_pets.png") && ok;
    ok = ItemSheet(*objects, BackgroundType::Mark, "Marks", outDir / "world_marks.png") && ok;
    ok = TextBoxSheet(*objects, outDir / "world_textboxes.png") && ok;
    ok = IconSheet(*icons, outDir / "world_icons.png") && ok;
    // The labels loaded fonts; hand cairo's and fontconfig's caches back so leak checkers stay quiet.
    cairo_debug_reset_static_data();
    // Has to follow cairo's reset, since cairo's cached fonts still hold fontconfig objects until
    // then.
    FcFini();
    return ok;
}

namespace {

// Letters and text boxes are coloured by multiplying their pixels with a colour, so they must be
// drawn in light neutral greys: any hue of their own would show through the chosen colour.
std::optional<std::string> TintProblem(const Image& img) {
    // Gives the first reason the sprite would tint badly, worded to follow its name, or nothing
    // when it passes.
    double light = 0;
    long visible = 0;
    int worstChroma = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.At(x, y);
            // Pixels less than half opaque, such as soft edges, count neither for colour nor for
            // brightness.
            if (p[3] < 128) continue;
            ++visible;
            // The gap between the strongest and weakest channel, 0 for a pure grey. The single
            // worst pixel decides: (240, 230, 210) has a gap of 30 and fails the limit of 24.
            worstChroma = std::max(worstChroma, std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
            light += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
        }
    // Also guards the average below against division by zero.
    if (visible == 0) return "has no visible pixels";
    if (worstChroma > 24) return "is not neutral grey (a colour difference of " + std::to_string(worstChroma) + "), so a tint would not colour it true";
    // The average has to reach 0.75, which for a plain grey lies between 191 (fails) and 192
    // (passes).
    if (light / static_cast<double>(visible) < 0.75) return "is too dark on average to take a tint";
    return std::nullopt;
}

// The stretched bands of a nine-slice sprite must not change along the stretch, or stretching smears them.
std::optional<std::string> SliceProblem(const Image& img, const std::array<int, 4>& b) {
    // At least one centre pixel must remain on both axes. The comparisons below rely on this, as
    // they read the first centre column and row.
    if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[1] >= img.width || b[2] + b[3] >= img.height)
        return "has a nine-slice border that leaves no centre to stretch";
    // Allows a difference of 6 in each channel, alpha included: 200 against 206 passes, 200
    // against 207 does not.
    auto differs = [&](const std::uint8_t* p, const std::uint8_t* q) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > 6) return true;
        return false;
    };
    // Every centre column is compared with the first one, not with its neighbour, so a slow
    // gradient is caught too. With width 100 and borders 20 and 30, columns 21 to 69 are held
    // against column 20. A sprite with no side borders has no separate band across and skips this.
    if (b[0] + b[1] > 0)
        for (int y = 0; y < img.height; ++y)
            for (int x = b[0] + 1; x < img.width - b[1]; ++x)
                if (differs(img.At(x, y), img.At(b[0], y)))
                    return "changes along its horizontally stretched band at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    // The same test turned: centre rows against the first centre row, over the full width.
    if (b[2] + b[3] > 0)
        for (int y = b[2] + 1; y < img.height - b[3]; ++y)
            for (int x = 0; x < img.width; ++x)
                if (differs(img.At(x, y), img.At(x, b[2])))
                    return "changes along its vertically stretched band at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::nullopt;
}

}  // namespace

// Gathers every problem in one pass and stops early when the tables or atlases cannot be read, as
// nothing could be measured then. An empty result means the art met all the rules checked here.
std::vector<ArtProblem> CheckWorldArt(const fs::path& assetDir) {
    std::vector<ArtProblem> problems;
    auto add = [&](const std::string& sprite, const std::string& cause) { problems.push_back({sprite, cause}); };
    if (!LoadSceneTables(assetDir)) {
        add("tables", "BackgroundData or TextBoxData does not load");
        return problems;
    }
    const fs::path atlases = assetDir / "atlases";
    auto images = LoadBakedAtlas(atlases / "BackgroundImages.json");
    auto imagesSd = LoadBakedAtlas(atlases / "BackgroundImages.sd.json");
    auto objects = LoadBakedAtlas(atlases / "BackgroundObjects.json");
    auto icons = LoadBakedAtlas(atlases / "BackgroundIcons.json");
    auto iconsSd = LoadBakedAtlas(atlases / "BackgroundIcons.sd.json");
    if (!images || !imagesSd || !objects || !icons || !iconsSd) {
        add("atlases", "a background atlas or its .sd variant cannot be read");
        return problems;
    }

    // Pictures fill the 1920 x 1080 reference screen; the .sd variant holds them at half size.
    std::vector<std::string> pictures(kNamedPictures.begin(), kNamedPictures.end());
    // Starts from the pictures named by code and adds the table's, each once, so a picture in both
    // is reported once.
    for (const BackgroundData* row : RowsOf(BackgroundType::BackgroundImage))
        if (std::find(pictures.begin(), pictures.end(), row->ResourcePath()) == pictures.end()) pictures.push_back(row->ResourcePath());
    for (const std::string& name : pictures) {
        const AtlasRegion* r = images->Find(name);
        const AtlasRegion* sd = imagesSd->Find(name);
        if (!r || !sd) {
            add(name, "is missing from BackgroundImages or its .sd variant");
            continue;
        }
        if (r->originalWidth != 1920 || r->originalHeight != 1080) add(name, "is not 1920 x 1080");
        if (sd->originalWidth != 960 || sd->originalHeight != 540) add(name, "is not 960 x 540 in the .sd variant");
        // A packed rectangle smaller than the original means transparent margins were trimmed
        // away.
        if (r->width != r->originalWidth || r->height != r->originalHeight) add(name, "has transparent edges (a picture must cover the screen)");
    }
    // The limit is 1536 * 1024 = 1572864 bytes on disk; a page of exactly that size passes.
    for (std::size_t p = 0; p < images->pageBytes.size(); ++p)
        if (images->pageBytes[p] > 1536u * 1024u) add("BackgroundImages page " + std::to_string(p), "is larger than 1.5 MB of PNG");

    // Placed items are sized to their sprites: 150 to 500 pixels on their longer side.
    for (const auto& row : BackgroundData::All()) {
        // Pictures live in their own atlas and were checked above.
        if (row.BackgroundType() == BackgroundType::BackgroundImage) continue;
        const AtlasRegion* r = objects->Find(row.ResourcePath());
        if (!r) {
            add(row.ResourcePath(), "is missing from BackgroundObjects");
            continue;
        }
        const int longer = std::max(r->originalWidth, r->originalHeight);
        // A 120 x 300 sprite counts as 300 and passes; both limits are themselves allowed.
        if (longer < 150 || longer > 500) add(row.ResourcePath(), "is " + std::to_string(longer) + " px on its longer side (150 to 500 wanted)");
        // Among the placed items, letters take a chosen colour, so they alone have to be neutral
        // and light.
        if (row.BackgroundType() == BackgroundType::Alphabet)
            if (auto why = TintProblem(objects->Original(*r))) add(row.ResourcePath(), *why);
    }
    for (const auto& row : TextBoxData::All()) {
        const AtlasRegion* r = objects->Find(row.ResourcePath());
        if (!r) {
            add(row.ResourcePath(), "is missing from BackgroundObjects");
            continue;
        }
        // Rebuilt once for both checks. The border is measured from the untrimmed sprite, so
        // SliceProblem needs the original and not the packed rectangle.
        const Image img = objects->Original(*r);
        if (auto why = TintProblem(img)) add(row.ResourcePath(), *why);
        if (r->border != std::array<int, 4>{0, 0, 0, 0})
            if (auto why = SliceProblem(img, r->border)) add(row.ResourcePath(), *why);
    }

    // Icons are equal tiles: 128 x 128, and 64 x 64 in the .sd variant.
    for (const auto& row : BackgroundData::All()) {
        // Every row needs an icon, background pictures included, so no type is passed over here.
        const AtlasRegion* r = icons->Find(row.IconPath());
        const AtlasRegion* sd = iconsSd->Find(row.IconPath());
        if (!r || !sd) {
            add(row.IconPath(), "is missing from BackgroundIcons or its .sd variant");
            continue;
        }
        if (r->originalWidth != 128 || r->originalHeight != 128 || sd->originalWidth != 64 || sd->originalHeight != 64)
            add(row.IconPath(), "is not a 128 x 128 tile (64 x 64 in .sd)");
    }
    return problems;
}

// Renders one SVG at the given scale over the checkerboard, so its transparent parts can be seen.
// Returns false when the SVG cannot be rendered or the PNG cannot be written.
bool RenderSvgToPng(const std::string& svgFile, const std::string& pngFile, double scale) {
    auto render = baker::RenderSvgFile(svgFile, scale);
    if (!render) return false;
    const Image& img = render->image;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_t* cr = cairo_create(surface);
    Checker(cr, 0, 0, img.width, img.height);
    // The box equals the image, so the fit is exactly 1 and pixels are copied without resampling.
    DrawFitted(cr, img, 0, 0, img.width, img.height);
    cairo_destroy(cr);
    const bool ok = WriteSurface(surface, pngFile);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace pelloria::contact
