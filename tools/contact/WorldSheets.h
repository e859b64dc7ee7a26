#pragma once
// Contact sheets of the studio's world (background pictures, objects, letters, pets, marks, text
// boxes and their icons) drawn on the CPU from the baked atlases and the two scene tables, and the
// rules those drawings keep so that the scene code can tint, stretch and hit-test them.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Image.h"

namespace pelloria::contact {

// A baked atlas read back: its pages and its regions by name.
struct BakedAtlas {
    std::string name;
    double scale = 1.0;
    std::vector<baker::Image> pages;
    std::map<std::string, baker::AtlasRegion> regions;
    std::vector<std::uintmax_t> pageBytes;  // size of each page's PNG file

    const baker::AtlasRegion* Find(const std::string& region) const;
    // The region's pixels placed in its untrimmed original box.
    baker::Image Original(const baker::AtlasRegion& r) const;
};

// Reads <atlasFile> (the atlas JSON) and its page PNGs; logs and gives none when they cannot be read.
std::optional<BakedAtlas> LoadBakedAtlas(const std::filesystem::path& atlasFile);

// Loads BackgroundData and TextBoxData from <assetDir>/tables with the game's own loader.
[[nodiscard]] bool LoadSceneTables(const std::filesystem::path& assetDir);

// Sprites that code names directly instead of through a table row.
inline const std::array<const char*, 3> kNamedPictures{"bg_costume", "bg_002_c05", "bg_106"};

// Writes world_pictures.png, world_objects.png, world_letters.png, world_pets.png, world_marks.png,
// world_textboxes.png and world_icons.png into outDir.
[[nodiscard]] bool RenderWorldSheets(const std::filesystem::path& assetDir, const std::filesystem::path& outDir);

// One broken rule of the world's art.
struct ArtProblem {
    std::string sprite;
    std::string cause;
};

// Checks the baked world art against the tables: picture sizes, item sizes, tintable letters and
// text boxes, sane nine-slice borders, fitted icons and page sizes.
std::vector<ArtProblem> CheckWorldArt(const std::filesystem::path& assetDir);

// Draws one SVG file at `scale` into a PNG on a checkerboard (for looking at a drawing while it is made).
[[nodiscard]] bool RenderSvgToPng(const std::string& svgFile, const std::string& pngFile, double scale);

}  // namespace pelloria::contact
