#pragma once
// pelloria-cast: the story characters side by side, dressed by the game's own Actor from the NPC
// tables and drawn by the game's renderer, so the cast can be looked at (and compared) as the
// episodes will show it.
#include <string>
#include <vector>

namespace pelloria::cast {

struct CastOptions {
    std::string assetDir;  // the folder with tables/, atlases/, skeleton/ and shaders/
    std::string outDir;
    int screenWidth = 64, screenHeight = 64;  // the hidden window's drawable size
};

struct CastResult {
    bool ok = false;                  // false: something could not be read or drawn (see errors)
    std::vector<std::string> files;   // sheets written, file names relative to the output folder
    std::vector<std::string> errors;  // what stopped the run
    std::vector<std::string> problems;  // faults the sheets show (identical roles, warnings while dressing)
    std::vector<std::string> notes;     // worth a look, not a fault
};

// Needs a current OpenGL ES 3.0 context (InitGl done).
CastResult DrawCast(const CastOptions& options);

// Figures for the game's pictures (loading pictures, the title): each line of `listFile` is
// NAME ROLE POSE FACIAL [COSTUME ...] (pose 0: standing; costumes are NpcCostumeData ids put on
// after the role's defaults; '#' starts a comment). Each role is dressed by the game's Actor and
// drawn by its renderer into outDir/NAME.png, on a transparent ground, feet at the bottom centre,
// every figure at one scale (kFigureWidth x kFigureHeight pixels for the rig's -400..400, -40..1400).
CastResult DrawFigures(const CastOptions& options, const std::string& listFile);
inline constexpr int kFigureWidth = 400, kFigureHeight = 720;

}  // namespace pelloria::cast
