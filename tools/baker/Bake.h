#pragma once
// The baking steps: an atlas folder of SVG sprites, the character rig with its attachment drawings,
// and everything under art/ at once.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace pelloria::baker {

// Bakes art/atlases/<Name>/ into <outDir>/<Name>.json + pages (and <Name>.sd.* when the folder's
// "_atlas.json" says "sd": true).
[[nodiscard]] bool BakeAtlasFolder(const std::filesystem::path& folder, const std::filesystem::path& outDir);

// Bakes art/character/ (rig.json + skins/<skin>/<slot>/<attachment>.svg) into the "Character" atlas in
// <atlasDir> and the skeleton <skeletonDir>/character.json.
[[nodiscard]] bool BakeCharacter(const std::filesystem::path& characterDir, const std::filesystem::path& atlasDir,
                                 const std::filesystem::path& skeletonDir);

// Everything under <artDir>: every folder of <artDir>/atlases and the character.
// `except`: an atlas folder left for a later pass (the pictures that need figures drawn from the rig).
[[nodiscard]] bool BakeAll(const std::filesystem::path& artDir, const std::filesystem::path& assetDir, const std::string& except = {});

// Writes a JSON value with its top-level lists one element a line: small diffs, still readable.
std::string DumpOneItemPerLine(const nlohmann::ordered_json& doc);

}  // namespace pelloria::baker
