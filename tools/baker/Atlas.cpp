/*
 * Packs named sprites into atlas pages and stores them as a JSON index, PNG pages and two packed
 * copies of each page. BuildAtlas works in memory on arrays that share one index, the sprite's
 * place in name order, and its finished Atlas goes to WriteAtlas. WriteAtlas and PackBakedAtlas
 * both use WritePackedPages for the packed copies; the latter starts from files on disk and adds
 * to their index. FindRegion relies on the name order that BuildAtlas leaves in the regions.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <squish.h>

#include "Bake.h"
#include "platform/core/Log.h"
#include "platform/render/PackedPage.h"

namespace pelloria::baker {

namespace {
// Doubles from 64 until v fits, so 64 is the smallest result: 0 and 64 give 64, 65 gives 128 and
// 300 gives 512.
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
    // Name order puts equal names side by side for the check below, makes the result independent
    // of the caller's order and is what FindRegion searches by.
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
        // The box is still empty here only for a source with no width or no height; a 1x1 image
        // then takes its place, so that Pack gets a real size.
        Image img = box.Empty() ? Image(1, 1) : Crop(s.image, box);
        BleedColour(img);
        boxes.push_back(box);
        sizes.push_back({0, 0, img.width, img.height});
        trimmed.push_back(std::move(img));
    }
    // Each group on pages of its own, the lowest first.
    std::set<int> groups;
    for (const SpriteSource& s : sprites) groups.insert(s.packGroup);
    // Gathers the packing of all groups in one result. Its items follow the name order of the
    // sprites, not the order in which the groups are packed.
    std::optional<PackResult> packed = PackResult{};
    packed->items.resize(sprites.size());
    for (int group : groups) {
        std::vector<std::size_t> members;
        std::vector<Rect> groupSizes;
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].packGroup == group) {
                members.push_back(i);
                groupSizes.push_back(sizes[i]);
            }
        auto part = Pack(groupSizes, settings.pack);
        if (!part) {
            Log::Error("atlas " + name + ": packing failed");
            return std::nullopt;
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            packed->items[members[k]] = part->items[k];
            // Page numbers in a part count from that group's own first page, so they are shifted
            // by the pages already taken: after a first group with 2 pages, page 0 of the next
            // becomes page 2. That is why pageCount grows only after this loop.
            packed->items[members[k]].page += packed->pageCount;
        }
        packed->pageCount += part->pageCount;
        packed->pageWidths.insert(packed->pageWidths.end(), part->pageWidths.begin(), part->pageWidths.end());
        packed->pageHeights.insert(packed->pageHeights.end(), part->pageHeights.begin(), part->pageHeights.end());
    }
    Atlas atlas;
    atlas.name = name;
    for (int p = 0; p < packed->pageCount; ++p) {
        // A page gets the power of two that holds what was packed, capped at the configured limit:
        // a used width of 300 gives 512, or 400 if pageWidth is 400.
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
        // The size after trimming; with the offset and the original size below, a reader can put
        // the pixels back in their place in the untrimmed picture.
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

// Pages go out before the JSON, so a page that fails leaves an existing index unchanged, though
// pages written up to then stay replaced. The directory must already exist.
bool WriteAtlas(const Atlas& atlas, const std::string& dir, const std::string& fileStem) {
    nlohmann::ordered_json doc;
    doc["name"] = atlas.name;
    doc["scale"] = Round4(atlas.scale);
    doc["pages"] = nlohmann::ordered_json::array();
    for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
        const std::string file = fileStem + "_" + std::to_string(p) + ".png";
        if (!WritePng(atlas.pages[p], dir + "/" + file)) return false;
        nlohmann::ordered_json packed;
        if (!WritePackedPages(atlas.pages[p], dir, fileStem + "_" + std::to_string(p), packed)) return false;
        doc["pages"].push_back({{"file", file}, {"width", atlas.pages[p].width}, {"height", atlas.pages[p].height}, {"packed", packed}});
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
        const std::string stale = dir + "/" + fileStem + "_" + std::to_string(p);
        std::remove((stale + ".rgba.lz4").c_str());
        std::remove((stale + ".bc3.lz4").c_str());
        // The loop ends at the first number without a PNG to remove: with 2 new pages and 4 old
        // ones it removes _2 and _3 and stops at _4. The PNG goes last because it decides whether
        // to go on.
        if (std::remove((stale + ".png").c_str()) != 0) break;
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

namespace {

// An empty buffer counts as failed packing and is caught before the file is opened, since opening
// would truncate a copy that is already there.
bool WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.empty()) {
        Log::Error(path + ": could not be packed");
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    // A stream that failed to open also fails this write, so the one check below covers both
    // cases.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Log::Error(path + ": cannot write");
    return static_cast<bool>(out);
}

// BC3 (DXT5) blocks of the page. Cluster fit weighted by alpha: the transparent padding, whose
// colour only matters for filtering at sprite edges, gives way to the visible pixels.
std::vector<std::uint8_t> EncodeBc3(const Image& page) {
    // squish writes 16 bytes for each 4x4 block and is not told the size of the buffer, so the
    // full size must be allocated first: a 64x64 page has 256 blocks and needs 4096 bytes.
    std::vector<std::uint8_t> blocks(Bc3Size(page.width, page.height));
    squish::CompressImage(page.pixels.data(), page.width, page.height, blocks.data(),
                          squish::kDxt5 | squish::kColourClusterFit | squish::kWeightColourByAlpha);
    return blocks;
}

}  // namespace

bool WritePackedPages(const Image& page, const std::string& dir, const std::string& pageStem, nlohmann::ordered_json& packed) {
    const std::string rgba = pageStem + ".rgba.lz4", bc3 = pageStem + ".bc3.lz4";
    if (!WriteBytes(PackPage(PackedFormat::Rgba8, page.width, page.height, page.pixels), dir + "/" + rgba)) return false;
    if (!WriteBytes(PackPage(PackedFormat::Bc3, page.width, page.height, EncodeBc3(page)), dir + "/" + bc3)) return false;
    // Filled only once both files are written, so a failed call leaves the caller's object as it
    // was. The names carry no directory, like the PNG names in the index.
    packed = nlohmann::ordered_json::object();
    packed["rgba"] = rgba;
    packed["bc3"] = bc3;
    return true;
}

// Changes the loaded document in place, so regions and other keys are written back in the order
// they were read.
bool PackBakedAtlas(const std::string& dir, const std::string& fileStem) {
    const std::string path = dir + "/" + fileStem + ".json";
    std::ifstream in(path, std::ios::binary);
    // Parsing without exceptions gives a discarded value for broken JSON and also for a file that
    // could not be opened, so both end in the message below.
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("pages") || !doc["pages"].is_array()) {
        Log::Error(path + ": not a baked atlas");
        return false;
    }
    for (std::size_t p = 0; p < doc["pages"].size(); ++p) {
        auto& page = doc["pages"][p];
        Image image;
        if (!page.contains("file") || !page["file"].is_string() || !ReadPng(dir + "/" + page["file"].get<std::string>(), image)) {
            Log::Error(path + ": page " + std::to_string(p) + " cannot be read");
            return false;
        }
        nlohmann::ordered_json packed;
        // The packed names follow the page's index, as in WriteAtlas, and not the name found in
        // "file".
        if (!WritePackedPages(image, dir, fileStem + "_" + std::to_string(p), packed)) return false;
        page["packed"] = packed;
    }
    // Opening truncates the index, so it waits until every page has been packed.
    std::ofstream out(path, std::ios::binary);
    out << DumpOneItemPerLine(doc);
    return static_cast<bool>(out);
}

// A binary search, valid only while the regions are sorted by name. The result points into the
// atlas, so it must not be used after the atlas is gone or its regions have been changed.
const AtlasRegion* FindRegion(const Atlas& atlas, const std::string& name) {
    auto it = std::lower_bound(atlas.regions.begin(), atlas.regions.end(), name,
                               [](const AtlasRegion& r, const std::string& n) { return r.name < n; });
    // For a missing name lower_bound stops at the next greater name or at the end, hence both
    // tests.
    return it != atlas.regions.end() && it->name == name ? &*it : nullptr;
}

}  // namespace pelloria::baker
