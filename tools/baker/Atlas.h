#pragma once
// Sprite atlases: sprites in, packed pages and region records out, in the game's atlas JSON format.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Image.h"
#include "Packer.h"

namespace pelloria::baker {

struct SpriteSource {
    std::string name;
    Image image;                        // the untrimmed original
    bool trim = true;                   // cut away fully transparent edges before packing
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice insets: left, right, top, bottom
    std::array<double, 2> pivot{0.5, 0.5};
    // Sprites of a lower group are packed first, on pages of their own: what one screen draws
    // together then sits on few pages, and a page is loaded only when something on it is drawn.
    int packGroup = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;  // where the packed pixels sit inside the original box, from its top-left
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    std::array<int, 4> border{0, 0, 0, 0};
    std::array<double, 2> pivot{0.5, 0.5};
};

struct Atlas {
    std::string name;
    double scale = 1.0;  // pixels per unit of the sources (0.5 for standard-definition variants)
    std::vector<Image> pages;
    std::vector<AtlasRegion> regions;  // sorted by name
};

struct AtlasSettings {
    PackSettings pack;
    int extrude = 1;  // edge pixels repeated into the padding
};

// Trims, packs and draws the sprites. Names must be unique; a duplicate or a sprite too large for a
// page is an error (logged, none returned).
std::optional<Atlas> BuildAtlas(const std::string& name, std::vector<SpriteSource> sprites, const AtlasSettings& settings);

// Writes <dir>/<fileStem>.json and the pages <dir>/<fileStem>_<n>.png, each also packed for fast
// loading (<fileStem>_<n>.rgba.lz4 and <fileStem>_<n>.bc3.lz4, named under the page's "packed").
[[nodiscard]] bool WriteAtlas(const Atlas& atlas, const std::string& dir, const std::string& fileStem);

// Writes the packed copies of one page beside it; the JSON object that names them.
[[nodiscard]] bool WritePackedPages(const Image& page, const std::string& dir, const std::string& pageStem,
                                    nlohmann::ordered_json& packed);

// Packs the pages of an atlas already baked (<dir>/<fileStem>.json and its PNGs) and names the
// packed copies in its JSON: the faster pages without baking the drawings again.
[[nodiscard]] bool PackBakedAtlas(const std::string& dir, const std::string& fileStem);

const AtlasRegion* FindRegion(const Atlas& atlas, const std::string& name);

}  // namespace pelloria::baker
