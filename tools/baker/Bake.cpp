/*
 * Turns folders of SVG drawings and the character's rig into packed atlases and a skeleton JSON
 * file. An atlas folder reads its optional settings, renders its drawings, joins them with their
 * sidecar JSON and hands them to BuildAtlas and WriteAtlas. The character bake does the same for
 * drawings sorted by skin and slot, and also works out where each picture sits relative to its
 * slot's bone. Failures travel upwards as false or an empty optional, and files written before a
 * failure stay on disk. Folders and drawings are visited in sorted order, because the packer's
 * result depends on input order.
 */
#include "Bake.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Atlas.h"
#include "Rig.h"
#include "SvgRenderer.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pelloria::baker {

namespace {

// Parsing runs with exceptions turned off, so broken text comes back as a discarded value and is
// reported with its path. The ordered type keeps keys in file order, which carries over to the
// parts of the rig that are copied into the skeleton.
std::optional<nlohmann::ordered_json> ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path.generic_string() + ": cannot open");
        return std::nullopt;
    }
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(path.generic_string() + ": not valid JSON");
        return std::nullopt;
    }
    return doc;
}

// `extension` counts for files and is ignored when `directories` is true. The error code makes a
// folder that cannot be opened yield an empty list rather than an exception, so callers see it as
// a folder without entries.
std::vector<fs::path> SortedEntries(const fs::path& dir, bool directories, const std::string& extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (directories ? e.is_directory() : (e.is_regular_file() && e.path().extension() == extension)) out.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting makes the sprite order, and with it the
    // packing, repeatable across machines.
    std::sort(out.begin(), out.end());
    return out;
}

// Rounds to two decimals: 1.236 gives 1.24. For -0.001 the rounding gives -0.0, which compares
// equal to 0.0 and is replaced by the plain zero.
double Round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;  // no "-0" in the output
}

// Binary mode keeps line ends as written, so the baked text has the same bytes on every platform.
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Log::Error(path.generic_string() + ": cannot open for writing");
        return false;
    }
    out << text;
    return static_cast<bool>(out);
}

// The defaults hold for a folder without "_atlas.json". The fit sizes are in unscaled units and
// are multiplied by the render scale later, so the half-scale variant can use the same settings.
struct AtlasFolderSettings {
    double scale = 1.0;
    bool sd = false;
    int fitWidth = 0;  // non-zero: every sprite is its content fitted into fitWidth x fitHeight
    int fitHeight = 0;
    // Read only when "fit" is present, and scaled together with it.
    int fitPadding = 0;
};

// Overrides the sprite's fields from the JSON beside its drawing; a key that is absent leaves the
// caller's value. Border insets are in drawing units and become pixels here: an inset of 15 at
// scale 0.5 is 7.5, rounded to 8. The pivot is copied unscaled. An element of the wrong type
// throws, and BakeAtlasFolder catches it.
bool ReadSpriteMeta(const fs::path& metaPath, double scale, SpriteSource& sprite) {
    auto meta = ReadJson(metaPath);
    if (!meta) return false;
    bool trimSet = false;
    if (meta->contains("border")) {
        const auto& b = (*meta)["border"];
        if (!b.is_array() || b.size() != 4) {
            Log::Error(metaPath.generic_string() + ": \"border\" must be four numbers [left, right, top, bottom]");
            return false;
        }
        for (int i = 0; i < 4; ++i) sprite.border[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(b[static_cast<std::size_t>(i)].get<double>() * scale));
    }
    if (meta->contains("pivot")) {
        const auto& p = (*meta)["pivot"];
        if (!p.is_array() || p.size() != 2) {
            Log::Error(metaPath.generic_string() + ": \"pivot\" must be two numbers");
            return false;
        }
        sprite.pivot = {p[0].get<double>(), p[1].get<double>()};
    }
    // An explicit "trim" wins over both the caller's default and the nine-slice rule below, which
    // is why its presence is remembered apart from its value.
    if (meta->contains("trim")) {
        sprite.trim = (*meta)["trim"].get<bool>();
        trimSet = true;
    }
    // Trimming a nine-slice sprite would move its insets, so those keep their full box by default.
    if (!trimSet && sprite.border != std::array<int, 4>{0, 0, 0, 0}) sprite.trim = false;
    return true;
}

// `scale` is the size the drawings are rendered at, while `atlasScale` is the number recorded in
// the atlas. A folder with scale 2 and "sd" is rendered at 2 and recorded as 1.0, then rendered at
// 1 and recorded as 0.5, so the record is relative to the full variant.
bool BakeAtlasAtScale(const fs::path& folder, const fs::path& outDir, const std::string& name, const std::string& stem, double scale,
                      double atlasScale, const AtlasFolderSettings& settings) {
    std::vector<SpriteSource> sprites;
    for (const fs::path& svg : SortedEntries(folder, false, ".svg")) {
        const bool fitted = settings.fitWidth > 0;
        // The fitted box scales with the variant: a fit of 100 x 80 with padding 5 at scale 0.5
        // asks for 50 x 40 with padding 3 (2.5 rounded away from zero).
        auto rendered = fitted ? RenderSvgFileFitted(svg.generic_string(), static_cast<int>(std::lround(settings.fitWidth * scale)),
                                                     static_cast<int>(std::lround(settings.fitHeight * scale)),
                                                     static_cast<int>(std::lround(settings.fitPadding * scale)))
                               : RenderSvgFile(svg.generic_string(), scale);
        if (!rendered) return false;
        SpriteSource s;
        s.name = svg.stem().string();
        s.image = std::move(rendered->image);
        // Fitted tiles keep their whole box so every icon has the same size and centre.
        s.trim = !fitted;
        // "icon.svg" looks for "icon.json" beside it. It is optional, and it is read after the
        // trim default is set so that it can change that default.
        fs::path meta = svg;
        meta.replace_extension(".json");
        if (fs::exists(meta) && !ReadSpriteMeta(meta, scale, s)) return false;
        sprites.push_back(std::move(s));
    }
    auto atlas = BuildAtlas(name, std::move(sprites), AtlasSettings{});
    if (!atlas) return false;
    // BuildAtlas is not told the scale, so it has to be set before the atlas is written.
    atlas->scale = atlasScale;
    return WriteAtlas(*atlas, outDir.generic_string(), stem);
}

}  // namespace

// Splits the two outer levels over lines and dumps anything deeper compactly: {"a":[1,2]} puts 1
// and 2 on lines of their own between "[" and "]". Empty lists and objects stay on their key's
// line. The value must be an object, since the iterator's key() throws for an array.
std::string DumpOneItemPerLine(const nlohmann::ordered_json& doc) {
    std::string out = "{\n";
    bool firstKey = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!firstKey) out += ",\n";
        firstKey = false;
        // Keys go through the JSON dump as well, so that quotes and backslashes in them are
        // escaped.
        out += " " + nlohmann::ordered_json(it.key()).dump() + ": ";
        if (it->is_array() && !it->empty()) {
            out += "[\n";
            for (std::size_t i = 0; i < it->size(); ++i) out += "  " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
            out += " ]";
        } else if (it->is_object() && !it->empty()) {
            out += "{\n";
            bool first = true;
            for (auto jt = it->begin(); jt != it->end(); ++jt) {
                if (!first) out += ",\n";
                first = false;
                out += "  " + nlohmann::ordered_json(jt.key()).dump() + ": " + jt->dump();
            }
            out += "\n }";
        } else {
            out += it->dump();
        }
    }
    out += "\n}\n";
    return out;
}

// The folder's name serves as both the atlas name and the file stem. The settings are checked
// before anything is rendered.
static bool BakeAtlasFolderUnchecked(const fs::path& folder, const fs::path& outDir) {
    const std::string name = folder.filename().string();
    std::error_code dirError;
    // The error code form does not throw for a failed creation; a filesystem exception would pass
    // the JSON catch in BakeAtlasFolder.
    fs::create_directories(outDir, dirError);
    AtlasFolderSettings settings;
    const fs::path settingsPath = folder / "_atlas.json";
    if (fs::exists(settingsPath)) {
        auto doc = ReadJson(settingsPath);
        if (!doc) return false;
        settings.scale = doc->value("scale", 1.0);
        settings.sd = doc->value("sd", false);
        if (doc->contains("fit")) {
            const auto& f = (*doc)["fit"];
            // The size is tested before the elements are indexed, and the integer test comes
            // before get<int>, which would otherwise cut 12.7 to 12 without a word.
            if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() || !f[1].is_number_integer() || f[0].get<int>() <= 0 || f[1].get<int>() <= 0) {
                Log::Error(settingsPath.generic_string() + ": \"fit\" must be two positive whole numbers [width, height]");
                return false;
            }
            settings.fitWidth = f[0].get<int>();
            settings.fitHeight = f[1].get<int>();
            settings.fitPadding = doc->value("padding", 0);
        }
    }
    if (settings.scale <= 0) {
        Log::Error(settingsPath.generic_string() + ": \"scale\" must be positive");
        return false;
    }
    if (!BakeAtlasAtScale(folder, outDir, name, name, settings.scale, 1.0, settings)) return false;
    // The standard-definition variant is drawn again at half the scale rather than shrunk, so thin
    // lines stay crisp.
    if (settings.sd && !BakeAtlasAtScale(folder, outDir, name, name + ".sd", settings.scale * 0.5, 0.5, settings)) return false;
    return true;
}

// Works in passes: render and crop the drawings, find the box shared by a part and its masks,
// build sprites and attachment records from these boxes, write the atlas or atlases, check the
// setup attachments, and write the skeleton last.
static bool BakeCharacterUnchecked(const fs::path& characterDir, const fs::path& atlasDir, const fs::path& skeletonDir) {
    const fs::path rigPath = characterDir / "rig.json";
    auto doc = ReadJson(rigPath);
    if (!doc) return false;
    auto rig = ParseRig(*doc, "character/rig.json");
    if (!rig) return false;
    // Pixels per rig unit. It divides pixel boxes back into rig units below and is also recorded
    // as the atlas scale.
    const double scale = doc->contains("_bake") ? (*doc)["_bake"].value("scale", 1.0) : 1.0;
    const auto setupWorld = rig->WorldTransforms(rig->SetupPose());

    // One drawing. `bounds` is in pixels of the full rendered canvas, so after the crop the
    // image's pixel (0, 0) lies at (bounds.x, bounds.y) of that canvas.
    struct Member {
        std::string skin, slot, name;
        fs::path svg;
        SvgRender render;  // its image cropped to `bounds`
        Rect bounds;
        int canvasWidth = 0, canvasHeight = 0;
    };
    std::vector<Member> members;
    // Names must be unique across skins and slots because they become region names of a single
    // atlas. The set also serves the check of the setup attachments near the end.
    std::set<std::string> names;
    for (const fs::path& skinDir : SortedEntries(characterDir / "skins", true, "")) {
        for (const fs::path& slotDir : SortedEntries(skinDir, true, "")) {
            const std::string slot = slotDir.filename().string();
            // Fails before any drawing of the folder is rendered, and ensures that the slot lookup
            // for the bone further down finds an index.
            if (rig->FindSlot(slot) < 0) {
                Log::Error("character/skins/" + skinDir.filename().string() + "/" + slot + ": the rig has no slot \"" + slot + "\"");
                return false;
            }
            for (const fs::path& svg : SortedEntries(slotDir, false, ".svg")) {
                Member m;
                m.skin = skinDir.filename().string();
                m.slot = slot;
                m.name = svg.stem().string();
                m.svg = svg;
                if (!names.insert(m.name).second) {
                    Log::Error(svg.generic_string() + ": the attachment name \"" + m.name + "\" is used twice");
                    return false;
                }
                auto r = RenderSvgFile(svg.generic_string(), scale);
                if (!r) return false;
                m.render = std::move(*r);
                m.bounds = OpaqueBounds(m.render.image);
                if (m.bounds.Empty()) {
                    Log::Error(svg.generic_string() + ": the drawing is empty");
                    return false;
                }
                // Only the visible box is kept: every drawing spans the whole figure's canvas,
                // and keeping them all whole took gigabytes.
                m.canvasWidth = m.render.image.width;
                m.canvasHeight = m.render.image.height;
                // The canvas size has to be saved before this line, since the crop replaces the
                // image that holds it.
                m.render.image = Crop(m.render.image, m.bounds);
                members.push_back(std::move(m));
            }
        }
    }
    // A part's colour masks share its box, so the game can line them up from the region offsets.
    auto groupOf = [&](const Member& m) {
        for (const char* suffix : {"_base", "_sub"}) {
            const std::string s = suffix;
            if (m.name.size() > s.size() && m.name.compare(m.name.size() - s.size(), s.size(), s) == 0) {
                const std::string stem = m.name.substr(0, m.name.size() - s.size());
                for (const Member& o : members)
                    if (o.name == stem && o.slot == m.slot) return stem;
            }
        }
        return m.name;
    };
    // Starts from an empty Rect, which adds nothing to a union. A main drawing covering x 10 to 50
    // and a mask covering 5 to 40 share a box from 5 to 50.
    std::map<std::string, Rect> groupBox;
    // Points into `members`, which must not grow or be reordered from here on.
    std::map<std::string, const Member*> groupMain;
    for (const Member& m : members) {
        const std::string g = groupOf(m);
        groupBox[g] = groupBox[g].Union(m.bounds);
        if (g == m.name) groupMain[g] = &m;
    }
    for (const Member& m : members) {
        const std::string g = groupOf(m);
        const SvgRender& main = groupMain[g]->render;
        // The boxes are compared as canvas pixels, which means the same place only if both
        // drawings have the same view origin and canvas size.
        if (std::abs(main.viewX - m.render.viewX) > 1e-6 || std::abs(main.viewY - m.render.viewY) > 1e-6 ||
            groupMain[g]->canvasWidth != m.canvasWidth || groupMain[g]->canvasHeight != m.canvasHeight) {
            Log::Error("character/skins/" + m.skin + "/" + m.slot + "/" + m.name + ".svg: a mask must have the viewBox of \"" + g + ".svg\"");
            return false;
        }
    }

    // "packFirst": attachments packed onto pages of their own ("name" matches the name and its
    // masks and sides, "name*" every name that starts so).
    std::vector<std::string> packFirst;
    if (doc->contains("_bake") && (*doc)["_bake"].contains("packFirst"))
        for (const auto& p : (*doc)["_bake"]["packFirst"])
            if (p.is_string()) packFirst.push_back(p.get<std::string>());
    // Group 0 is packed first. The entry "hair" matches "hair" and "hair_l" but not "hairpin";
    // "hair*" matches all three. Without entries, everything stays in group 0.
    auto packGroupOf = [&](const std::string& name) {
        for (const std::string& p : packFirst) {
            if (!p.empty() && p.back() == '*') {
                if (name.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0) return 0;
            } else if (name == p || (name.size() > p.size() && name.compare(0, p.size(), p) == 0 && name[p.size()] == '_')) {
                return 0;
            }
        }
        return packFirst.empty() ? 0 : 1;
    };
    std::vector<SpriteSource> sprites;
    nlohmann::ordered_json skins = nlohmann::ordered_json::object();
    for (const Member& m : members) {
        const Rect box = groupBox[groupOf(m)];
        SpriteSource s;
        s.name = m.name;
        s.packGroup = packGroupOf(m.name);
        // A transparent picture of the group's box, with the cropped drawing put back at its
        // place: bounds starting at x 12 in a box starting at 10 are drawn at x 2.
        s.image = Image(box.width, box.height);
        Blit(s.image, m.render.image, m.bounds.x - box.x, m.bounds.y - box.y, 0);
        sprites.push_back(std::move(s));
        // The viewBox is rig space with y down; the skeleton has y up.
        const double left = m.render.viewX + box.x / scale, top = m.render.viewY + box.y / scale;
        const double w = box.width / scale, h = box.height / scale;
        const double cx = left + w / 2, cy = -(top + h / 2);
        const int bone = rig->FindBone(rig->slots[static_cast<std::size_t>(rig->FindSlot(m.slot))].second);
        // The inverse of the bone's setup transform cancels its position, turn and scale, so bone
        // times attachment puts the picture upright where it was drawn. Under a bone turned by 90
        // degrees the attachment gets -90.
        const Affine local = setupWorld[static_cast<std::size_t>(bone)].Inverse() * Affine::Local(cx, cy, 0, 1, 1);
        nlohmann::ordered_json att;
        att["x"] = Round2(local.tx);
        att["y"] = Round2(local.ty);
        const double rot = std::atan2(local.c, local.a) * 180.0 / 3.14159265358979323846;
        // Rotation and scale are written only when they differ from 0 and 1; a reader must take
        // these values as defaults.
        if (std::abs(rot) > 0.005) att["rotation"] = Round2(rot);
        const double sx = std::hypot(local.a, local.c), sy = std::hypot(local.b, local.d);
        // Scaling by 10000 around Round2 keeps six decimals, as two would be too coarse for a
        // factor: 1.23456789 becomes 1.234568.
        if (std::abs(sx - 1) > 1e-4) att["scaleX"] = Round2(sx * 10000) / 10000;
        if (std::abs(sy - 1) > 1e-4) att["scaleY"] = Round2(sy * 10000) / 10000;
        att["width"] = Round2(w);
        att["height"] = Round2(h);
        skins[m.skin][m.slot][m.name] = std::move(att);
    }
    auto atlas = BuildAtlas("Character", std::move(sprites), AtlasSettings{});
    if (!atlas) return false;
    std::error_code dirError;
    fs::create_directories(atlasDir, dirError);
    atlas->scale = scale;
    if (!WriteAtlas(*atlas, atlasDir.generic_string(), "Character")) return false;
    // Small devices take a variant drawn again at half the scale. Each picture keeps its full-scale
    // box, rounded outwards to whole half-scale pixels, so the skeleton's attachments fit both.
    if (doc->contains("_bake") && (*doc)["_bake"].value("sd", false)) {
        std::vector<SpriteSource> small;
        for (const Member& m : members) {
            auto r = RenderSvgFile(m.svg.generic_string(), scale * 0.5);
            if (!r) return false;
            const Rect box = groupBox[groupOf(m)];
            // A full-scale box from 5 to 11 becomes 2 to 6, covering the exact 2.5 to 5.5. The
            // right and bottom are held inside the image, whose own size was rounded separately,
            // and the crop below keeps at least one pixel.
            const int x0 = box.x / 2, y0 = box.y / 2;
            const int x1 = std::min(r->image.width, (box.Right() + 1) / 2), y1 = std::min(r->image.height, (box.Bottom() + 1) / 2);
            SpriteSource s;
            s.name = m.name;
            s.image = Crop(r->image, Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)});
            s.packGroup = packGroupOf(m.name);
            small.push_back(std::move(s));
        }
        auto sd = BuildAtlas("Character", std::move(small), AtlasSettings{});
        if (!sd) return false;
        sd->scale = scale * 0.5;
        if (!WriteAtlas(*sd, atlasDir.generic_string(), "Character.sd")) return false;
    }

    // Setup attachments must exist, so a typo in the rig is caught here rather than as an empty slot.
    for (const auto& slot : (*doc)["slots"]) {
        // A slot without an attachment, or with null, starts empty on purpose and needs no
        // drawing.
        if (!slot.contains("attachment") || slot["attachment"].is_null()) continue;
        const std::string a = slot["attachment"].get<std::string>();
        if (!names.count(a)) {
            Log::Error("character/rig.json: slot \"" + slot["name"].get<std::string>() + "\" names the missing attachment \"" + a + "\"");
            return false;
        }
    }
    // Bones, slots and animations are passed through from the rig, while the skins are the records
    // computed above. The "_bake" settings are not carried over.
    nlohmann::ordered_json out;
    out["name"] = doc->value("name", std::string("character"));
    out["atlases"] = {"Character"};
    out["bones"] = (*doc)["bones"];
    out["slots"] = (*doc)["slots"];
    out["skins"] = skins;
    out["animations"] = doc->contains("animations") ? (*doc)["animations"] : nlohmann::ordered_json::object();
    std::error_code ec;
    fs::create_directories(skeletonDir, ec);
    return WriteText(skeletonDir / "character.json", out.dump(1) + "\n");
}

// A value of the wrong kind in a JSON file (a text where a number belongs) surfaces as an exception
// of the JSON library; it ends this bake with a message instead of ending the program.
bool BakeAtlasFolder(const fs::path& folder, const fs::path& outDir) {
    try {
        return BakeAtlasFolderUnchecked(folder, outDir);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("atlas " + folder.filename().string() + ": a JSON value has the wrong type: " + e.what());
        return false;
    }
}

bool BakeCharacter(const fs::path& characterDir, const fs::path& atlasDir, const fs::path& skeletonDir) {
    try {
        return BakeCharacterUnchecked(characterDir, atlasDir, skeletonDir);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("character/rig.json: a JSON value has the wrong type: " + std::string(e.what()));
        return false;
    }
}

// A missing atlases folder counts as having no atlases, and a missing rig as having no character;
// neither makes the result false.
bool BakeAll(const fs::path& artDir, const fs::path& assetDir, const std::string& except) {
    const fs::path atlasDir = assetDir / "atlases";
    std::error_code ec;
    fs::create_directories(atlasDir, ec);
    bool ok = true;
    for (const fs::path& folder : SortedEntries(artDir / "atlases", true, "")) {
        if (!except.empty() && folder.filename() == except) continue;
        Log::Info("baking atlas " + folder.filename().string());
        // The bake stands before `&& ok`, so the remaining folders are still baked after one has
        // failed.
        ok = BakeAtlasFolder(folder, atlasDir) && ok;
    }
    if (fs::exists(artDir / "character" / "rig.json")) {
        Log::Info("baking the character");
        ok = BakeCharacter(artDir / "character", atlasDir, assetDir / "skeleton") && ok;
    }
    return ok;
}

}  // namespace pelloria::baker
