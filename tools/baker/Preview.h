#pragma once
// Draws the baked character on the CPU with cairo, so the art can be looked at without the game:
// the bare body in the skin colour, worn parts coloured through their masks, any pose at any time.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace pelloria::baker {

struct PreviewFrame {
    std::string animation;  // empty: setup pose
    double time = 0;
};

struct PreviewOptions {
    std::vector<int> parts;                  // part ids from the parts table
    std::string expression;                  // attachment of slot "expression"; hides the eye
    std::string skinColor = "ffe6d4";
    std::string hairColorA = "8c786b";
    std::string hairColorB = "543f38";
    std::string browColor = "8c786b";
    std::vector<PreviewFrame> frames{{}};    // drawn side by side
    double zoom = 0.5;
    // Part of the rig drawn in each frame, skeleton space (y up): left, bottom, right, top.
    std::array<double, 4> view{-500, -40, 500, 1160};
};

// Draws every region of a baked atlas (its JSON file) on a labelled grid of cell x cell tiles, 80 a
// sheet: <outStem>.png, <outStem>_2.png, ...
[[nodiscard]] bool RenderContactSheets(const std::filesystem::path& atlasFile, const std::string& outStem, int cell = 160);

// Every part of the parts table worn by the model (first colour variation, setup pose), one sheet a
// sub-type: <outStem>_NN_<SubType>.png; and every pose and expression: <outStem>_poses.png,
// <outStem>_expressions.png.
[[nodiscard]] bool RenderWardrobeSheets(const std::filesystem::path& assetDir, const PreviewOptions& options, const std::string& outStem);

// Reads <assetDir>/atlases/Character.json, <assetDir>/skeleton/character.json and the parts tables,
// and writes the picture to `out`.
[[nodiscard]] bool RenderPreview(const std::filesystem::path& assetDir, const PreviewOptions& options, const std::string& out);

}  // namespace pelloria::baker
