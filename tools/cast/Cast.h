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

}  // namespace pelloria::cast
