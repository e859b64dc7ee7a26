#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Bake.h"
#include "platform/core/Log.h"

namespace pelloria::baker {

namespace {
int NextPowerOfTwo(int v) {
    int p = 64;
    while (p < v) p *= 2;
    return p;
}

// Pivots and scales are written with a few decimals so that the JSON text never depends on the
// last bits of a double.
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

std::optional<Atlas> BuildAtlas(const std::string& name, std::vector<SpriteSource> sprites, const AtlasSettings& settings) {
    std::sort(sprites.begin(), sprites.end(), [](const SpriteSource& a, const SpriteSource& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        if (sprites[i].name == sprites[i - 1].name) {
            Log::Error("atlas " + name + ": the sprite name \"" + sprites[i].name + "\" is used twice");
            return std::nullopt;
        }
    }
    std::vector<Image> trimmed;
    std::vector<Rect> boxes;  // trimmed box inside each original
    std::vector<Rect> sizes;
    trimmed.reserve(sprites.size());
    for (const SpriteSource& s : sprites) {
        Rect box{0, 0, s.image.width, s.image.height};
        if (s.trim) {
            box = OpaqueBounds(s.image);
            // A fully transparent sprite keeps one transparent pixel so that it still has a region.
            if (box.Empty()) box = Rect{0, 0, std::min(1, s.image.width), std::min(1, s.image.height)};
        }
        Image img = box.Empty() ? Image(1, 1) : Crop(s.image, box);
        BleedColour(img);
        boxes.push_back(box);
        sizes.push_back({0, 0, img.width, img.height});
        trimmed.push_back(std::move(img));
    }
    auto packed = Pack(sizes, settings.pack);
    if (!packed) {
        Log::Error("atlas " + name + ": packing failed");
        return std::nullopt;
    }
    Atlas atlas;
    atlas.name = name;
    for (int p = 0; p < packed->pageCount; ++p) {
        const int w = std::min(settings.pack.pageWidth, NextPowerOfTwo(packed->pageWidths[static_cast<std::size_t>(p)]));
        const int h = std::min(settings.pack.pageHeight, NextPowerOfTwo(packed->pageHeights[static_cast<std::size_t>(p)]));
        atlas.pages.emplace_back(w, h);
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const PackedItem& at = packed->items[i];
        Blit(atlas.pages[static_cast<std::size_t>(at.page)], trimmed[i], at.x, at.y, settings.extrude);
        AtlasRegion r;
        r.name = sprites[i].name;
        r.page = at.page;
        r.x = at.x;
        r.y = at.y;
        r.width = trimmed[i].width;
        r.height = trimmed[i].height;
        r.offsetX = boxes[i].x;
        r.offsetY = boxes[i].y;
        r.originalWidth = sprites[i].image.width;
        r.originalHeight = sprites[i].image.height;
        r.border = sprites[i].border;
        r.pivot = sprites[i].pivot;
        atlas.regions.push_back(std::move(r));
    }
    return atlas;
}

bool WriteAtlas(const Atlas& atlas, const std::string& dir, const std::string& fileStem) {
    nlohmann::ordered_json doc;
    doc["name"] = atlas.name;
    doc["scale"] = Round4(atlas.scale);
    doc["pages"] = nlohmann::ordered_json::array();
    for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
        const std::string file = fileStem + "_" + std::to_string(p) + ".png";
        if (!WritePng(atlas.pages[p], dir + "/" + file)) return false;
        doc["pages"].push_back({{"file", file}, {"width", atlas.pages[p].width}, {"height", atlas.pages[p].height}});
    }
    doc["regions"] = nlohmann::ordered_json::array();
    for (const AtlasRegion& r : atlas.regions) {
        nlohmann::ordered_json j;
        j["name"] = r.name;
        j["page"] = r.page;
        j["x"] = r.x;
        j["y"] = r.y;
        j["width"] = r.width;
        j["height"] = r.height;
        j["offsetX"] = r.offsetX;
        j["offsetY"] = r.offsetY;
        j["originalWidth"] = r.originalWidth;
        j["originalHeight"] = r.originalHeight;
        j["border"] = {r.border[0], r.border[1], r.border[2], r.border[3]};
        j["pivot"] = {Round4(r.pivot[0]), Round4(r.pivot[1])};
        doc["regions"].push_back(std::move(j));
    }
    // Pages left from an earlier, larger bake would otherwise linger beside the new ones.
    for (std::size_t p = atlas.pages.size();; ++p) {
        const std::string stale = dir + "/" + fileStem + "_" + std::to_string(p) + ".png";
        if (std::remove(stale.c_str()) != 0) break;
    }
    const std::string path = dir + "/" + fileStem + ".json";
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Log::Error(path + ": cannot open for writing");
        return false;
    }
    out << DumpOneItemPerLine(doc);
    return static_cast<bool>(out);
}

const AtlasRegion* FindRegion(const Atlas& atlas, const std::string& name) {
    auto it = std::lower_bound(atlas.regions.begin(), atlas.regions.end(), name,
                               [](const AtlasRegion& r, const std::string& n) { return r.name < n; });
    return it != atlas.regions.end() && it->name == name ? &*it : nullptr;
}

}  // namespace pelloria::baker
