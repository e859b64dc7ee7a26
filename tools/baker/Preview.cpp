/*
 * Draws the baked character and atlases into PNG sheets with cairo. LoadScene reads the baked
 * atlas and skeleton and gives each slot a look; WearParts and ShowExpression change the looks,
 * and DrawFrame poses the rig and paints the slots in order, colouring their pixels on the way. On
 * top of this, one renderer lays out animation frames of one outfit and another makes sheets of
 * parts, poses and expressions, while the contact sheets show the plain regions of an atlas.
 * Scene::look is shared working state: code that draws another look swaps it in and restores it
 * afterwards. The files must have been baked first.
 */
#include "Preview.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "Atlas.h"
#include "Rig.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pelloria::baker {

namespace {

using Rgb = std::array<double, 3>;

// Takes six or eight hex digits and ignores the last two of eight: "FF8000" gives 1, 0.502, 0.
// Empty text has the wrong length and gives none, which the colouring code treats as white.
std::optional<Rgb> ParseHex(const std::string& text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    Rgb c{};
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        const std::string part = text.substr(static_cast<std::size_t>(i) * 2, 2);
        const long v = std::strtol(part.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so an end before the
        // terminator means a bad pair.
        if (*end != '\0') return std::nullopt;
        c[static_cast<std::size_t>(i)] = static_cast<double>(v) / 255.0;
    }
    return c;
}

// The position is the sub-type's number, and the numbers used in WearParts, IsFaceSheet and the
// wardrobe sheets rely on it: Top is 8, Pants 12, Shoe 25. Reordering the names would change what
// those cases mean.
const char* const kSubTypes[] = {"Skin",     "Eye",        "Brow",    "Mouth",     "Deco",     "Mustache", "HairFront", "HairBack",
                                 "Top",      "Outer",      "Onepiece", "Skirt",    "Pants",    "Hat",      "AnimalEars", "Horn",
                                 "HairDeco", "Glasses",    "Mask",    "HeadRing",  "Neck",     "Earring",  "Glove",     "EarObject",
                                 "Sock",     "Shoe",       "Bag",     "Etc",       "Tail",     "Wing",     "Cloak",     "HandObject"};

// Accepts the name or the number, so "Shoe" and "25" both give 25, and other text gives -1. The
// check for an empty cell is needed because strtol would report it as a fully read 0.
int SubTypeValue(const std::string& cell) {
    for (int i = 0; i < 32; ++i)
        if (cell == kSubTypes[i]) return i;
    char* end = nullptr;
    const long v = std::strtol(cell.c_str(), &end, 10);
    return *end == '\0' && !cell.empty() ? static_cast<int>(v) : -1;
}

// Table rows: cells split at commas outside single quotes, quotes dropped.
std::vector<std::vector<std::string>> ReadTable(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A file with Windows line ends read elsewhere leaves a carriage return, which would
        // otherwise stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells(1);
        // Starts afresh for each line, so a quoted cell cannot run over a line end. The line
        // 'a,b',c gives the two cells a,b and c.
        bool quoted = false;
        for (char ch : line) {
            if (ch == '\'') quoted = !quoted;
            else if (ch == ',' && !quoted) cells.emplace_back();
            else cells.back() += ch;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// What one slot shows. An empty attachment means that the slot draws nothing.
struct SlotLook {
    std::string attachment;
    // Plain keeps the pixels, Skin multiplies them by the skin colour, and Variation tints them
    // through the "_base" and "_sub" masks. Multiply also keeps the pixels but blends them with
    // what lies beneath.
    enum class Kind { Plain, Skin, Variation, Multiply } kind = Kind::Plain;
    // Indexed by mask colour times two plus mask: 0 and 1 are red of "_base" and "_sub", 2 and 3
    // green, 4 and 5 blue. An unset channel counts as white.
    std::array<std::optional<Rgb>, 6> channels;
};

// The loaded character with its current outfit. `regions` points into `atlas.regions`, so that
// list must stay unchanged while the scene is in use, and a copy of the scene would still point
// into the first one.
struct Scene {
    Atlas atlas;
    std::map<std::string, const AtlasRegion*> regions;
    Rig rig;
    nlohmann::ordered_json skins;
    std::vector<SlotLook> look;  // by slot index

    // Searches the skins in file order and returns the first match, so a caller need not know
    // which skin a part belongs to. The pointer leads into `skins`.
    const nlohmann::ordered_json* Attachment(const std::string& slot, const std::string& name) const {
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            if (it->contains(slot) && (*it)[slot].contains(name)) return &(*it)[slot][name];
        }
        return nullptr;
    }
    // An unknown slot is logged and changes nothing. A name without an attachment in the slot
    // empties it, so a part that lacks a piece does not leave the previous part's piece showing.
    void Set(const std::string& slot, const std::string& name, SlotLook::Kind kind, const std::array<std::optional<Rgb>, 6>& ch = {}) {
        const int i = rig.FindSlot(slot);
        if (i < 0) {
            Log::Warning("preview: no slot \"" + slot + "\"");
            return;
        }
        if (!name.empty() && !Attachment(slot, name)) {
            look[static_cast<std::size_t>(i)] = {};
            return;
        }
        look[static_cast<std::size_t>(i)] = {name, kind, ch};
    }
    void Clear(const std::string& slot) { Set(slot, "", SlotLook::Kind::Plain); }
};

}  // namespace

// Appends to `atlas`, so it expects an empty one. A file that cannot be opened fails the parse and
// gets the same message as broken JSON; fields of the wrong type throw, for the callers to catch.
bool LoadAtlasFile(const fs::path& file, Atlas& atlas) {
    const fs::path dir = file.parent_path();
    std::ifstream in(file);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("pages") || !doc.contains("regions")) {
        Log::Error(file.filename().string() + ": cannot read the atlas; bake first");
        return false;
    }
    atlas.name = doc.value("name", std::string());
    atlas.scale = doc.value("scale", 1.0);
    for (const auto& p : doc["pages"]) {
        Image img;
        // Pages are loaded in list order, because the regions refer to them by index.
        if (!ReadPng((dir / p["file"].get<std::string>()).generic_string(), img)) return false;
        atlas.pages.push_back(std::move(img));
    }
    for (const auto& r : doc["regions"]) {
        AtlasRegion reg;
        reg.name = r["name"];
        reg.page = r["page"];
        reg.x = r["x"];
        reg.y = r["y"];
        reg.width = r["width"];
        reg.height = r["height"];
        reg.offsetX = r["offsetX"];
        reg.offsetY = r["offsetY"];
        reg.originalWidth = r["originalWidth"];
        reg.originalHeight = r["originalHeight"];
        atlas.regions.push_back(reg);
    }
    // The Atlas type promises regions sorted by name. The sort has to be done before LoadScene
    // takes pointers to the elements.
    std::sort(atlas.regions.begin(), atlas.regions.end(), [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    return true;
}

namespace {

// The region's pixels coloured as the game's materials would colour them, premultiplied for cairo.
cairo_surface_t* ColouredRegion(const Scene& scene, const AtlasRegion& r, const SlotLook& look, const std::string& slot, const Rgb& skin) {
    // The caller owns the surface and must destroy it. ARGB32 holds one native 32-bit value a
    // pixel with premultiplied colour, hence the packing by shifts below.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Image& page = scene.atlas.pages[static_cast<std::size_t>(r.page)];
    const AtlasRegion* masks[2] = {nullptr, nullptr};
    if (look.kind == SlotLook::Kind::Variation) {
        // A mask is used only if it is an attachment of this slot and also has a region; a part
        // may have one, both or none.
        for (int m = 0; m < 2; ++m) {
            const std::string name = look.attachment + (m == 0 ? "_base" : "_sub");
            if (scene.Attachment(slot, name) && scene.regions.count(name)) masks[m] = scene.regions.at(name);
        }
    }
    // Trimming can cut a part and its mask differently, so the lookup goes through their shared
    // original box: with a mask offset of 6, box column 10 is mask column 4. Outside the mask's
    // trimmed region the result is null, meaning transparent there.
    auto maskAt = [&](const AtlasRegion* k, int ox, int oy) -> const std::uint8_t* {
        const int mx = ox - k->offsetX, my = oy - k->offsetY;
        if (mx < 0 || my < 0 || mx >= k->width || my >= k->height) return nullptr;
        return scene.atlas.pages[static_cast<std::size_t>(k->page)].At(k->x + mx, k->y + my);
    };
    for (int y = 0; y < r.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < r.width; ++x) {
            const std::uint8_t* p = page.At(r.x + x, r.y + y);
            double c[3] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            const double a = p[3] / 255.0;
            if (look.kind == SlotLook::Kind::Skin) {
                for (int i = 0; i < 3; ++i) c[i] *= skin[static_cast<std::size_t>(i)];
            } else if (look.kind == SlotLook::Kind::Variation) {
                // Each mask colour, weighted by the mask's alpha, mixes in its channel's colour.
                // An opaque pure red "_base" pixel gives weight 1 to channel 0, so the part's
                // pixel is multiplied by that colour.
                double tint[3] = {0, 0, 0}, total = 0;
                for (int m = 0; m < 2; ++m) {
                    if (!masks[m]) continue;
                    const std::uint8_t* k = maskAt(masks[m], r.offsetX + x, r.offsetY + y);
                    if (!k) continue;
                    for (int ch = 0; ch < 3; ++ch) {
                        const double w = k[ch] / 255.0 * k[3] / 255.0;
                        const auto& col = look.channels[static_cast<std::size_t>(ch * 2 + m)];
                        const Rgb cc = col ? *col : Rgb{1, 1, 1};
                        for (int i = 0; i < 3; ++i) tint[i] += w * cc[static_cast<std::size_t>(i)];
                        total += w;
                    }
                }
                // Where masks overlap, the weights can add up to more than 1; dividing by the sum
                // turns them back into an average, so the overlap does not brighten the part.
                if (total > 1) {
                    for (double& t : tint) t /= total;
                    total = 1;
                }
                // The share that no mask covers counts as white. With a total of 0.5 the pixel is
                // half tinted and half left as drawn, and without masks it stays unchanged.
                for (int i = 0; i < 3; ++i) c[i] *= tint[i] + (1 - total);
            }
            // Multiplying by alpha happens here, after the tint, as cairo expects premultiplied
            // colour.
            auto to8 = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v * a, 0.0, 1.0) * 255)); };
            row[x] = (static_cast<std::uint32_t>(p[3]) << 24) | (to8(c[0]) << 16) | (to8(c[1]) << 8) | to8(c[2]);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may use stale contents.
    cairo_surface_mark_dirty(s);
    return s;
}

// Paints the picture through `m` (picture pixels to the sheet), optionally only inside a polygon
// of the sheet; its edges are hard so that neighbouring pieces meet without a seam.
void PaintImage(cairo_t* cr, cairo_surface_t* img, const Affine& m, bool multiply, const std::array<double, 2>* clip = nullptr,
                int clipCorners = 0) {
    // Saving and restoring keeps the clip, the transform and the blend operator from leaking into
    // the next picture.
    cairo_save(cr);
    if (clip) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The corners are in sheet coordinates, so the clip has to be set before the picture's
        // transform is applied.
        cairo_move_to(cr, clip[0][0], clip[0][1]);
        for (int i = 1; i < clipCorners; ++i) cairo_line_to(cr, clip[i][0], clip[i][1]);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    }
    cairo_matrix_t mat;
    // Cairo takes the matrix column by column, while Affine means x' = a*x + b*y + tx and y' = c*x
    // + d*y + ty; that is why b and c change places.
    cairo_matrix_init(&mat, m.a, m.c, m.b, m.d, m.tx, m.ty);
    cairo_transform(cr, &mat);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    if (multiply) cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The origin is where the rig's (0, 0) falls on the sheet, and zoom is pixels per rig unit. With
// origin (150, 300) and zoom 0.25 the rig point (10, 100) lands at (152.5, 275), as y is flipped.
void DrawFrame(cairo_t* cr, const Scene& scene, const PreviewFrame& frame, const Rgb& skin, double originX, double originY, double zoom) {
    auto pose = scene.rig.SetupPose();
    // An empty animation name keeps the setup pose. An unknown one is logged and the figure is
    // still drawn.
    if (!frame.animation.empty() && !scene.rig.ApplyAnimation(frame.animation, frame.time, pose))
        Log::Warning("preview: no animation \"" + frame.animation + "\"");
    const auto world = scene.rig.WorldTransforms(pose);
    const auto setup = scene.rig.WorldTransforms(scene.rig.SetupPose());
    // Slot order is paint order, so later slots cover earlier ones.
    for (std::size_t si = 0; si < scene.rig.slots.size(); ++si) {
        const SlotLook& look = scene.look[si];
        if (look.attachment.empty()) continue;
        const std::string& slot = scene.rig.slots[si].first;
        // Not null here, because Set stores only names that Attachment finds in the slot and
        // empties the slot otherwise.
        const auto* att = scene.Attachment(slot, look.attachment);
        // An attachment may borrow a region of another name; without "region" its own name is
        // used.
        const std::string regionName = att->value("region", look.attachment);
        if (!scene.regions.count(regionName)) continue;
        const AtlasRegion& r = *scene.regions.at(regionName);
        const double s = scene.atlas.scale;
        const double w = att->value("width", 0.0), h = att->value("height", 0.0);
        // The baker leaves out rotation and scale when they are neutral, so the defaults here must
        // stay 0 and 1.
        const Affine a = Affine::Local(att->value("x", 0.0), att->value("y", 0.0), att->value("rotation", 0.0), att->value("scaleX", 1.0),
                                       att->value("scaleY", 1.0));
        // Takes pixels of the trimmed region, y down, to rig units around the centre of the
        // original box, y up. With scale 2, size 50 x 40 and offsets 6 and 4, pixel (0, 0) becomes
        // (-22, 18).
        const Affine q{1 / s, 0, 0, -1 / s, -w / 2 + r.offsetX / s, h / 2 - r.offsetY / s};
        const Affine screen{zoom, 0, 0, -zoom, originX, originY};
        const int bone = scene.rig.FindBone(scene.rig.slots[si].second);
        cairo_surface_t* img = ColouredRegion(scene, r, look, slot, skin);
        const auto& blend = scene.rig.blends[si];
        if (!blend) {
            // Read from right to left: region pixel, attachment, bone in this pose, sheet.
            const Affine m = screen * world[static_cast<std::size_t>(bone)] * a * q;
            PaintImage(cr, img, m, look.kind == SlotLook::Kind::Multiply);
        } else {
            // A bending slot, as the game draws it: strips down the picture, each carried by a mix of
            // the slot's bone and the blend bone by its height in the setup pose.
            const int other = scene.rig.FindBone(blend->bone);
            // Where a pixel lies in the setup pose. Its height there decides the mix, so the mix
            // stays the same whatever the animation does.
            const Affine toSetup = setup[static_cast<std::size_t>(bone)] * a * q;
            const Affine own = world[static_cast<std::size_t>(bone)] * a * q;
            // The same pixel as if it were fixed to the blend bone: its setup position is taken
            // into that bone's space and brought back out in the current pose.
            const Affine carried = world[static_cast<std::size_t>(other)] * setup[static_cast<std::size_t>(other)].Inverse() * toSetup;
            auto at = [&](double px, double py) {
                double sx, sy, ox, oy, cx, cy, wx, wy;
                toSetup.Apply(px, py, sx, sy);
                own.Apply(px, py, ox, oy);
                carried.Apply(px, py, cx, cy);
                // From 0 at `from`, wholly the slot's own bone, to 1 at `to`, wholly the blend
                // bone. With from 100 and to 60, a height of 80 gives 0.5, and a height of 110 is
                // held at 0.
                const double share = std::clamp((blend->from - sy) / (blend->from - blend->to), 0.0, 1.0);
                // The two positions are mixed in rig space and then taken to the sheet, which is
                // what makes the picture bend between the bones.
                screen.Apply(ox + (cx - ox) * share, oy + (cy - oy) * share, wx, wy);
                return std::array<double, 2>{wx, wy};
            };
            // Each strip is two triangles, each mapped exactly through its corners, as the GPU does.
            constexpr int kRows = 64;  // as many strips as the game draws (kBlendRows)
            const double margin = 4;  // the clip reaches past the picture's edges, where it is clear
            using Point = std::array<double, 2>;
            auto triangle = [&](Point pa, Point pb, Point pc, Point sa, Point sb, Point sc) {
                // The affine map taking picture points pa, pb, pc to sheet points sa, sb, sc.
                const double ux = pb[0] - pa[0], uy = pb[1] - pa[1], vx = pc[0] - pa[0], vy = pc[1] - pa[1];
                // Twice the signed area of the picture triangle. Near zero the corners lie on a
                // line and no map can be solved, so the triangle is left out.
                const double det = ux * vy - vx * uy;
                if (std::fabs(det) < 1e-9) return;
                const double ix = vy / det, iy = -vx / det, jx = -uy / det, jy = ux / det;  // inverse of [u v]
                const double ex = sb[0] - sa[0], ey = sb[1] - sa[1], fx = sc[0] - sa[0], fy = sc[1] - sa[1];
                // Sheet edges times the inverse of the picture edges. Edges (10, 0) and (0, 5)
                // going to (20, 0) and (0, 5) give a doubling in x and no change in y.
                const double ma = ex * ix + fx * jx, mb = ex * iy + fx * jy, mc = ey * ix + fy * jx, md = ey * iy + fy * jy;
                // The translation is chosen so that `pa` lands exactly on `sa`; the linear part
                // then carries the other two corners to their places.
                const Affine m{ma, mb, mc, md, sa[0] - ma * pa[0] - mb * pa[1], sa[1] - mc * pa[0] - md * pa[1]};
                const std::array<Point, 3> clip{sa, sb, sc};
                PaintImage(cr, img, m, look.kind == SlotLook::Kind::Multiply, clip.data(), 3);
            };
            for (int row = 0; row < kRows; ++row) {
                // A picture 128 pixels high gives strips of 2 pixels. The first and last are
                // widened by the margin, so the hard clip does not cut the outer edge.
                double y0 = r.height * static_cast<double>(row) / kRows, y1 = r.height * static_cast<double>(row + 1) / kRows;
                if (row == 0) y0 -= margin;
                if (row == kRows - 1) y1 += margin;
                const double x0 = -margin, x1 = r.width + margin;
                const Point tl{x0, y0}, tr{x1, y0}, br{x1, y1}, bl{x0, y1};
                // Both triangles use the diagonal from top right to bottom left, and neighbouring
                // strips compute their common corners from the same points, so the pieces meet.
                triangle(tl, tr, bl, at(x0, y0), at(x1, y0), at(x0, y1));
                triangle(tr, br, bl, at(x1, y0), at(x1, y1), at(x0, y1));
            }
        }
        cairo_surface_destroy(img);
    }
}

}  // namespace

namespace {

// The atlas, the rig and the bare body in the setup attachments of skin "character".
bool LoadScene(const fs::path& assetDir, Scene& scene) {
    if (!LoadAtlasFile(assetDir / "atlases" / "Character.json", scene.atlas)) return false;
    // These pointers stay valid because the region list is not touched again after loading.
    for (const AtlasRegion& r : scene.atlas.regions) scene.regions[r.name] = &r;
    std::ifstream in(assetDir / "skeleton" / "character.json");
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("skeleton/character.json: cannot read; bake first");
        return false;
    }
    auto rig = ParseRig(doc, "skeleton/character.json");
    if (!rig) return false;
    scene.rig = std::move(*rig);
    scene.skins = doc["skins"];
    // Needs the rig and must come before the calls to Set, which index `look` by slot and look
    // names up in `skins`.
    scene.look.resize(scene.rig.slots.size());
    // Selecting skin "character" shows the bare body; setup attachments of that skin take the tint.
    for (const auto& slot : doc["slots"]) {
        if (slot.contains("attachment") && !slot["attachment"].is_null())
            scene.Set(slot["name"], slot["attachment"], SlotLook::Kind::Skin);
    }
    return true;
}

// Rows as read from the files, used by column. In `parts`, 0 is the id, 1 the sub-type, 14 the
// multiply flag, 22 the slot and 23 the attachment name; in `variations`, 1 is the part id and 4
// to 9 are the six colours.
struct PartTables {
    std::vector<std::vector<std::string>> parts, variations;
};

PartTables ReadPartTables(const fs::path& assetDir) {
    return {ReadTable(assetDir / "tables" / "PartsData.csv"), ReadTable(assetDir / "tables" / "ColorVariationData.csv")};
}

// Puts the parts on as the game would: each in its first colour variation, hair and brows in the
// preview's colours, an outer's sleeves over the top's.
void WearParts(Scene& scene, const PartTables& tables, const std::vector<int>& ids, const PreviewOptions& options) {
    // A colour that is empty or malformed becomes an unset channel, which leaves the masked area
    // as drawn.
    const auto hairA = ParseHex(options.hairColorA), hairB = ParseHex(options.hairColorB), brow = ParseHex(options.browColor);
    const auto& parts = tables.parts;
    const auto& variations = tables.variations;
    {
        // Parts go on in the order of `ids`; when two use the same slot, the later one replaces
        // the earlier.
        for (int id : ids) {
            const std::vector<std::string>* row = nullptr;
            for (const auto& r : parts)
                if (r.size() >= 25 && r[0] == std::to_string(id)) row = &r;
            if (!row) {
                Log::Warning("preview: no part " + std::to_string(id));
                continue;
            }
            const int sub = SubTypeValue((*row)[1]);
            // An empty cell counts as 0, so older or shorter entries are not multiplied.
            const bool multiply = (*row)[14] != "0" && !(*row)[14].empty();
            const std::string S = (*row)[22], R = (*row)[23];
            std::array<std::optional<Rgb>, 6> ch;
            bool hasVariation = false;
            // The first row of the part decides. Its cells 4 to 9 fill channels 0 to 5 in order.
            for (const auto& v : variations) {
                if (v.size() >= 10 && v[1] == std::to_string(id)) {
                    for (int c = 0; c < 6; ++c) ch[static_cast<std::size_t>(c)] = ParseHex(v[static_cast<std::size_t>(4 + c)]);
                    hasVariation = true;
                    break;
                }
            }
            // Brows and moustaches take the brow colour in channel 0, and hair takes its two
            // colours in channels 0 and 1. These replace what a variation row gave; the other
            // channels keep it.
            if (sub == 2 || sub == 5) ch[0] = brow;
            if (sub == 6 || sub == 7) {
                ch[0] = hairA;
                ch[1] = hairB;
            }
            const bool coloured = hasVariation || sub == 2 || sub == 5 || sub == 6 || sub == 7;
            // The multiply flag comes before colouring, so such a part is blended untinted even if
            // it has a variation.
            const auto kind = multiply ? SlotLook::Kind::Multiply : coloured ? SlotLook::Kind::Variation : SlotLook::Kind::Plain;
            auto put = [&](const std::string& slot, const std::string& name) { scene.Set(slot, name, kind, ch); };
            // Tells whether an outer already has a sleeve on this arm. Together with the clearing
            // in the outer's case it makes the outer's sleeves win whichever part is put on first.
            auto armsFree = [&](const char* side) {
                const int o = scene.rig.FindSlot(std::string("arm_") + side + "_outer");
                return o < 0 || scene.look[static_cast<std::size_t>(o)].attachment.empty();
            };
            // One table row can fill several slots. With slot "top" and name "shirt", "body_top"
            // shows "shirt" and "arm_l_top" shows "shirt_arm_l". A piece that has no attachment
            // leaves its slot empty.
            switch (sub) {
                case 8:  // Top
                case 10:  // Onepiece
                    put("body_" + S, R);
                    if (sub == 10) put(S + "_skirt", R + "_skirt");
                    if (armsFree("l")) put("arm_l_" + S, R + "_arm_l");
                    if (armsFree("r")) put("arm_r_" + S, R + "_arm_r");
                    break;
                case 9:  // Outer
                    put("body_" + S, R);
                    put("arm_l_" + S, R + "_arm_l");
                    put("arm_r_" + S, R + "_arm_r");
                    for (const char* c : {"arm_l_top", "arm_r_top", "arm_l_onepiece", "arm_r_onepiece"}) scene.Clear(c);
                    break;
                case 12:  // Pants
                    put("body_" + S, R);
                    put("leg_l_" + S, R + "_leg_l");
                    put("leg_r_" + S, R + "_leg_r");
                    break;
                case 22:  // Glove
                    put("arm_l_" + S, R + "_l");
                    put("arm_r_" + S, R + "_r");
                    break;
                case 24:  // Sock
                case 25:  // Shoe
                    put("leg_l_" + S, R + "_l");
                    put("leg_r_" + S, R + "_r");
                    break;
                case 30:  // Cloak: the back, and the collar and shoulders in front
                    put(S, R);
                    // The slot is looked up first because Set would log a warning for a cloak slot
                    // that has no front.
                    if (scene.rig.FindSlot(S + "_front") >= 0) put(S + "_front", R + "_front");
                    break;
                default:
                    put(S, R);
            }
        }
    }
}

// An expression in place of the eyes, with its own mouth and brows where it has them.
void ShowExpression(Scene& scene, const std::string& expression, const PreviewOptions& options) {
    scene.Set("expression", expression, SlotLook::Kind::Plain);
    scene.Clear("eye");
    // Tested before setting, since Set would empty the mouth for a missing name; this way an
    // expression without its own mouth keeps the current one. The brows below follow the same
    // rule.
    if (scene.Attachment("mouth", expression + "_mouth")) scene.Set("mouth", expression + "_mouth", SlotLook::Kind::Plain);
    if (scene.Attachment("brow", expression + "_brow"))
        scene.Set("brow", expression + "_brow", SlotLook::Kind::Variation, {ParseHex(options.browColor)});
}

}  // namespace

static bool RenderPreviewUnchecked(const fs::path& assetDir, const PreviewOptions& options, const std::string& out) {
    Scene scene;
    if (!LoadScene(assetDir, scene)) return false;
    auto skin = ParseHex(options.skinColor).value_or(Rgb{1, 0.9, 0.83});
    // The parts go on before the expression, so that the expression's mouth and brows replace the
    // worn ones and the eyes stay hidden.
    if (!options.parts.empty()) WearParts(scene, ReadPartTables(assetDir), options.parts, options);
    if (!options.expression.empty()) ShowExpression(scene, options.expression, options);

    const double zoom = options.zoom;
    // Left, bottom, right and top in rig units. A view of -300, -20, 300, 1180 at zoom 0.25 makes
    // a frame of 150 x 300 pixels.
    const auto& v = options.view;
    const int frameW = std::max(1, static_cast<int>(std::ceil((v[2] - v[0]) * zoom)));
    const int frameH = std::max(1, static_cast<int>(std::ceil((v[3] - v[1]) * zoom)));
    // Frames run left to right, ten to a row.
    const int count = static_cast<int>(options.frames.size());
    // 23 frames give 10 columns and 3 rows.
    const int columns = std::min(count, 10), rows = (count + 9) / 10;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameW * columns, frameH * rows);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.98);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const double fx = frameW * (i % 10), fy = frameH * (i / 10);
        // Places the rig's origin so that the view's left and top edges meet the frame's. With
        // left -300, top 1180 and zoom 0.25 it lies 75 pixels right of and 295 below the frame's
        // corner.
        const double ox = fx - v[0] * zoom, oy = fy + v[3] * zoom;
        // Shades the part of the view below y = 0 as a floor; with a bottom of -20 and zoom 0.25
        // it is 5 pixels high.
        if (v[1] < 0) {
            cairo_set_source_rgb(cr, 0.85, 0.88, 0.93);
            cairo_rectangle(cr, fx, oy, frameW, -v[1] * zoom);
            cairo_fill(cr);
        }
        cairo_save(cr);
        // The clip keeps a wide pose from painting over the neighbouring frames.
        cairo_rectangle(cr, fx, fy, frameW, frameH);
        cairo_clip(cr);
        DrawFrame(cr, scene, options.frames[static_cast<std::size_t>(i)], skin, ox, oy, zoom);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) Log::Error(out + ": cannot write the preview");
    return ok;
}

bool RenderPreview(const fs::path& assetDir, const PreviewOptions& options, const std::string& out) {
    try {
        return RenderPreviewUnchecked(assetDir, options, out);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("preview: a baked JSON file has a value of the wrong type: " + std::string(e.what()));
        return false;
    }
}

namespace {

// The labels' font lookups stay cached in cairo and fontconfig until the process ends; let them go.
void ReleaseFontCaches() {
    // Cairo goes first, as its font cache holds fontconfig objects. Both calls need cairo surfaces
    // and contexts to be gone already, so this belongs after the last sheet is written.
    cairo_debug_reset_static_data();
    FcFini();
}

// Carries its own copy of the look for the whole figure, so cells can be collected first and drawn
// together once their number is known.
struct SheetCell {
    std::vector<SlotLook> look;
    PreviewFrame frame;
    std::string label;
    bool hidden = false;  // the part barely shows on the model: labelled in red
};

// Rounds up and keeps at least one pixel a side. The view -160, 660, 160, 980 at zoom 1.5 gives
// 480 x 480.
std::array<int, 2> ViewPixels(const std::array<double, 4>& v, double zoom) {
    return {std::max(1, static_cast<int>(std::ceil((v[2] - v[0]) * zoom))), std::max(1, static_cast<int>(std::ceil((v[3] - v[1]) * zoom)))};
}

// A look drawn on a transparent canvas of the view, as premultiplied ARGB pixels.
std::vector<std::uint32_t> DrawLook(Scene& scene, const std::vector<SlotLook>& look, const std::array<double, 4>& v, double zoom,
                                    const Rgb& skin) {
    const auto [w, h] = ViewPixels(v, zoom);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The scene's look is swapped for the drawing and put back, so a caller's outfit survives the
    // call.
    const std::vector<SlotLook> saved = scene.look;
    scene.look = look;
    DrawFrame(cr, scene, {}, skin, -v[0] * zoom, v[3] * zoom, zoom);
    scene.look = saved;
    cairo_destroy(cr);
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row, because cairo's rows may be longer than the visible pixels.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(w) * 4);
    cairo_surface_destroy(surface);
    return pixels;
}

// How much a part shows when worn: the pixels putting it on changes, against the pixels it draws
// alone. A part under hair, a collar or another part changes almost nothing.
struct PartVisibility {
    int changed = 0, alone = 0;
    // Hidden when fewer than 12 pixels change or less than a sixth of the part shows: for a part
    // of 600 pixels, 90 changed ones are too few and 100 are enough. The fixed minimum also
    // catches a part that draws nothing.
    bool Hidden() const { return changed < 12 || changed * 6 < alone; }
};

// Draws the figure with the part, without it, and the part by itself, all at the same size, so
// that the counts can be compared pixel by pixel.
PartVisibility MeasurePartVisibility(Scene& scene, const std::vector<SlotLook>& with, const std::vector<SlotLook>& without,
                                     const std::array<double, 4>& view, double zoom, const Rgb& skin) {
    const auto a = DrawLook(scene, with, view, zoom, skin), b = DrawLook(scene, without, view, zoom, skin);
    // The part alone: only the slots that putting it on changed.
    std::vector<SlotLook> alone(with.size());
    for (std::size_t i = 0; i < with.size() && i < without.size(); ++i)
        if (with[i].attachment != without[i].attachment || with[i].kind != without[i].kind) alone[i] = with[i];
    const auto own = DrawLook(scene, alone, view, zoom, skin);
    // Compares the four bytes of a pixel, alpha included. A difference of up to 16 is passed over,
    // so faint changes at soft edges do not count as visible.
    auto differs = [](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
            if (d > 16 || d < -16) return true;
        }
        return false;
    };
    PartVisibility v;
    for (std::size_t i = 0; i < a.size(); ++i) v.changed += differs(a[i], b[i]) ? 1 : 0;
    // The same threshold applied to alpha: nearly clear edge pixels do not count as drawn.
    for (std::uint32_t p : own) v.alone += (p >> 24) > 16 ? 1 : 0;
    return v;
}

// Cells of one view, ten to a row, each labelled under its picture.
bool WriteCellSheet(Scene& scene, const std::vector<SheetCell>& cells, const std::array<double, 4>& v, double zoom, const Rgb& skin,
                    const std::string& out) {
    constexpr int kColumns = 10, kLabel = 16;
    const int frameW = std::max(1, static_cast<int>(std::ceil((v[2] - v[0]) * zoom)));
    const int frameH = std::max(1, static_cast<int>(std::ceil((v[3] - v[1]) * zoom)));
    const int count = static_cast<int>(cells.size());
    const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameW * columns, (frameH + kLabel) * rows);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const std::vector<SlotLook> saved = scene.look;
    for (int i = 0; i < count; ++i) {
        const SheetCell& cell = cells[static_cast<std::size_t>(i)];
        // The label strip lies below each picture, so rows are one picture plus one strip apart.
        const double fx = frameW * (i % kColumns), fy = (frameH + kLabel) * (i / kColumns);
        const double ox = fx - v[0] * zoom, oy = fy + v[3] * zoom;
        cairo_save(cr);
        // Drawing one pixel inside the cell leaves white lines between neighbours.
        cairo_rectangle(cr, fx + 1, fy + 1, frameW - 2, frameH - 2);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.93, 0.95, 0.98);
        cairo_paint(cr);
        // Replaced for each cell and not reset between them; the saved look goes back once, after
        // the loop.
        scene.look = cell.look;
        DrawFrame(cr, scene, cell.frame, skin, ox, oy, zoom);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        // The text's baseline is 12 pixels below the picture, inside the strip of 16.
        cairo_move_to(cr, fx + 4, fy + frameH + 12);
        cairo_show_text(cr, cell.label.c_str());
        if (cell.hidden) {
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            // Needs no new position, since showing text moves the current point to its end.
            cairo_show_text(cr, " hidden");
        }
    }
    scene.look = saved;
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) Log::Error(out + ": cannot write the wardrobe sheet");
    return ok;
}

bool IsFaceSheet(int sub) {
    // Skin, eyes, brows, mouths, decorations, moustaches, glasses, masks, earrings: a close look at the face.
    return sub <= 5 || sub == 17 || sub == 18 || sub == 21;
}

}  // namespace

static bool RenderWardrobeSheetsUnchecked(const fs::path& assetDir, const PreviewOptions& options, const std::string& outStem) {
    Scene scene;
    if (!LoadScene(assetDir, scene)) return false;
    const auto skin = ParseHex(options.skinColor).value_or(Rgb{1, 0.9, 0.83});
    const PartTables tables = ReadPartTables(assetDir);
    // The look right after loading, from which each outfit starts, so nothing carries over from
    // the one before.
    const std::vector<SlotLook> bare = scene.look;
    // The model: face, hair, a t-shirt, jeans and sneakers; a part replaces what it covers.
    const std::vector<std::pair<int, int>> model{{1, 101001}, {2, 102001}, {3, 103001}, {6, 106001}, {7, 107001},
                                                 {8, 108001}, {12, 112001}, {25, 125001}};
    constexpr int kShorts = 112002;
    // Returns the look of the model wearing part `id` of sub-type `sub`, and leaves the scene
    // bare. An id of 0 gives the same outfit without the part, which is the base for measuring
    // visibility; a `sub` of -1 matches nothing and gives the complete model.
    auto dressed = [&](int sub, int id) {
        std::vector<int> ids;
        for (const auto& [s, m] : model) {
            if (s == sub) continue;
            if (sub == 24 && s == 12) {  // socks on a model in shorts, where they show
                ids.push_back(kShorts);
                continue;
            }
            if (sub == 10 && (s == 8 || s == 12)) continue;  // a one-piece replaces top and trousers
            if (sub == 11 && s == 12) continue;                // a skirt replaces the trousers
            ids.push_back(m);
        }
        // The tried part goes on last, so it wins any slot it shares with the model's clothes.
        if (id) ids.push_back(id);
        scene.look = bare;
        WearParts(scene, tables, ids, options);
        std::vector<SlotLook> look = scene.look;
        scene.look = bare;
        return look;
    };
    // Left, bottom, right and top in rig units: the figure from just below the floor upwards, and
    // the head alone.
    const std::array<double, 4> whole{-300, -20, 300, 1180}, face{-160, 660, 160, 980};
    bool ok = true;
    int written = 0, flagged = 0;
    for (int sub = 0; sub < 32; ++sub) {
        std::vector<SheetCell> cells;
        for (const auto& row : tables.parts) {
            // Rows too short to be a part are passed over, as are rows of other sub-types; a
            // sub-type without rows gets no sheet.
            if (row.size() < 25 || SubTypeValue(row[1]) != sub) continue;
            const int id = std::atoi(row[0].c_str());
            const std::vector<SlotLook> with = dressed(sub, id);
            const auto& view = IsFaceSheet(sub) ? face : whole;
            const double zoom = IsFaceSheet(sub) ? 0.75 : 0.25;
            // Measured at twice the sheet's size, so that small pieces count enough pixels.
            const PartVisibility seen = MeasurePartVisibility(scene, with, dressed(sub, 0), view, zoom * 2, skin);
            const bool hidden = seen.Hidden();
            if (hidden)
                Log::Warning("wardrobe sheets: part " + row[0] + " barely shows when worn (" + std::to_string(seen.changed) +
                             " pixels change of the " + std::to_string(seen.alone) + " it draws alone)");
            cells.push_back({with, {}, row[0], hidden});
            flagged += hidden ? 1 : 0;
        }
        if (cells.empty()) continue;
        char name[64];
        // The number comes first so that the files sort in sub-type order, as in "_08_Top.png".
        std::snprintf(name, sizeof name, "_%02d_%s.png", sub, kSubTypes[sub]);
        // The sheet is written before `ok` is consulted, so one that cannot be saved does not stop
        // the others.
        ok = WriteCellSheet(scene, cells, IsFaceSheet(sub) ? face : whole, IsFaceSheet(sub) ? 0.75 : 0.25, skin, outStem + name) && ok;
        ++written;
    }
    const std::vector<SlotLook> model0 = dressed(-1, 0);
    std::vector<SheetCell> poses, faces;
    // The second cell names the animation. It is shown at time 0.25 rather than at its start.
    for (const auto& row : ReadTable(assetDir / "tables" / "PoseData.csv"))
        if (row.size() >= 2) poses.push_back({model0, {row[1], 0.25}, row[1]});
    const int eye = scene.rig.FindSlot("eye"), expression = scene.rig.FindSlot("expression");
    for (const auto& row : ReadTable(assetDir / "tables" / "ExpressionData.csv")) {
        if (row.size() < 2 || eye < 0 || expression < 0) continue;
        // Each expression starts from the dressed model, so a mouth or brow set by the previous
        // one does not remain.
        scene.look = model0;
        ShowExpression(scene, row[1], options);
        faces.push_back({scene.look, {}, row[1]});
        scene.look = bare;
    }
    if (!poses.empty()) ok = WriteCellSheet(scene, poses, whole, 0.25, skin, outStem + "_poses.png") && ok;
    if (!faces.empty()) ok = WriteCellSheet(scene, faces, face, 0.75, skin, outStem + "_expressions.png") && ok;
    ReleaseFontCaches();
    Log::Info("wardrobe sheets: " + std::to_string(written) + " sub-types, " + std::to_string(poses.size()) + " poses, " +
              std::to_string(faces.size()) + " expressions, " + std::to_string(flagged) + " parts barely showing");
    return ok;
}

bool RenderWardrobeSheets(const fs::path& assetDir, const PreviewOptions& options, const std::string& outStem) {
    try {
        return RenderWardrobeSheetsUnchecked(assetDir, options, outStem);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("wardrobe sheets: a baked JSON file has a value of the wrong type: " + std::string(e.what()));
        return false;
    }
}

static bool RenderContactSheetsUnchecked(const fs::path& atlasFile, const std::string& outStem, int cell) {
    Atlas atlas;
    if (!LoadAtlasFile(atlasFile, atlas)) return false;
    constexpr int kColumns = 10, kPerSheet = 80, kLabel = 18;
    const int count = static_cast<int>(atlas.regions.size());
    bool ok = true;
    // Up to 80 regions a sheet, so 170 regions make sheets of 80, 80 and 10. Counting at least 1
    // gives an atlas without regions one blank sheet.
    for (int first = 0, sheet = 0; first < std::max(count, 1); first += kPerSheet, ++sheet) {
        const int n = std::min(kPerSheet, count - first);
        const int rows = std::max(1, (n + kColumns - 1) / kColumns);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * cell, rows * (cell + kLabel));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < n; ++i) {
            const AtlasRegion& r = atlas.regions[static_cast<std::size_t>(first + i)];
            const double x0 = (i % kColumns) * cell, y0 = (i / kColumns) * (cell + kLabel);
            // A checkerboard shows what is transparent.
            for (int cy = 0; cy < cell; cy += 16)
                for (int cx = 0; cx < cell; cx += 16) {
                    // Squares of 16 pixels alternate by the sum of column and row: (0, 0) is dark,
                    // (16, 0) light and (16, 16) dark again.
                    const bool dark = ((cx + cy) / 16) % 2 == 0;
                    cairo_set_source_rgb(cr, dark ? 0.86 : 0.94, dark ? 0.86 : 0.94, dark ? 0.9 : 0.97);
                    cairo_rectangle(cr, x0 + cx, y0 + cy, 16, 16);
                    cairo_fill(cr);
                }
            const Image& page = atlas.pages[static_cast<std::size_t>(r.page)];
            cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
            auto* data = cairo_image_surface_get_data(img);
            const int stride = cairo_image_surface_get_stride(img);
            for (int y = 0; y < r.height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < r.width; ++x) {
                    const std::uint8_t* q = page.At(r.x + x, r.y + y);
                    // Premultiplies in whole numbers, with 127 added to round to the nearest: a
                    // value of 200 at alpha 128 becomes 100.
                    auto pm = [&](int c) { return static_cast<std::uint32_t>((q[c] * q[3] + 127) / 255); };
                    row[x] = (static_cast<std::uint32_t>(q[3]) << 24) | (pm(0) << 16) | (pm(1) << 8) | pm(2);
                }
            }
            cairo_surface_mark_dirty(img);
            // Drawn in its original box, so trimming offsets show too; only ever scaled down.
            const double w = std::max(1, r.originalWidth), h = std::max(1, r.originalHeight);
            // Leaves 4 pixels free on each side. In a cell of 128, a picture of 240 x 60 is drawn
            // at 0.5, while a small one stays at its own size.
            const double scale = std::min(1.0, std::min((cell - 8) / w, (cell - 8) / h));
            cairo_save(cr);
            cairo_translate(cr, x0 + (cell - w * scale) / 2, y0 + (cell - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            // The offsets put the trimmed pixels back at their place inside the original box,
            // which is what gets centred in the cell.
            cairo_set_source_surface(cr, img, r.offsetX, r.offsetY);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 11);
            cairo_move_to(cr, x0 + 3, y0 + cell + 13);
            cairo_show_text(cr, r.name.c_str());
        }
        cairo_destroy(cr);
        // The first sheet takes the plain stem and the next ones count from "_2".
        const std::string out = outStem + (sheet == 0 ? "" : "_" + std::to_string(sheet + 1)) + ".png";
        if (cairo_surface_write_to_png(surface, out.c_str()) != CAIRO_STATUS_SUCCESS) {
            Log::Error(out + ": cannot write the contact sheet");
            // Noted for the result, while the remaining sheets are still drawn.
            ok = false;
        }
        cairo_surface_destroy(surface);
        if (count == 0) break;
    }
    ReleaseFontCaches();
    return ok;
}

bool RenderContactSheets(const fs::path& atlasFile, const std::string& outStem, int cell) {
    try {
        return RenderContactSheetsUnchecked(atlasFile, outStem, cell);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(atlasFile.filename().string() + ": a value has the wrong type: " + e.what());
        return false;
    }
}

}  // namespace pelloria::baker
