// pelloria-cast: sheets of the story characters as the game dresses and draws them.
//   pelloria-cast [--assets DIR] OUTDIR
//   pelloria-cast [--assets DIR] --figures LIST OUTDIR
// writes OUTDIR/cast.png (the twelve roles' default looks), OUTDIR/cast_facials_<NpcType>.png (each
// role's facial rows) and OUTDIR/cast_costumes.png (each costume row put on its role).
// Exit 0 when all went well, 1 when the sheets show a fault (two roles alike, a warning while
// dressing), 2 when a table, an asset or the GL context could not be had.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "Cast.h"
#include "platform/core/Log.h"
#include "platform/render/HiddenGlWindow.h"

using namespace pelloria;


int main(int argc, char** argv) {
    CLI::App app{"Draws the story characters as the game dresses them: cast, facial and costume sheets."};
    cast::CastOptions options;
    options.assetDir = PELLORIA_ASSET_DIR;
    app.add_option("--assets", options.assetDir, "asset folder to read (default: the game's)");
    app.add_option("OUTDIR", options.outDir, "folder for the sheets (made when missing)")->required();
    std::string figures;
    app.add_option("--figures", figures, "draw the figures of this list (NAME ROLE POSE FACIAL [COSTUME ...] a line) as OUTDIR/NAME.png instead of the sheets");
    CLI11_PARSE(app, argc, argv);

    // Problems are gathered and printed below; the game's own log lines would only repeat them.
    Log::SetMinimumLevel(LogLevel::Error);
    int status = 0;
    {
        HiddenGlWindow gl(64, 64, "pelloria-cast");
        if (!gl.Ok()) {
            std::fprintf(stderr, "pelloria-cast: no OpenGL ES 3.0 context: %s\n", gl.Error().c_str());
            return 2;
        }
        options.screenWidth = gl.Width();
        options.screenHeight = gl.Height();
        const cast::CastResult result = figures.empty() ? cast::DrawCast(options) : cast::DrawFigures(options, figures);
        for (const std::string& f : result.files) std::printf("wrote %s\n", f.c_str());
        for (const std::string& n : result.notes) std::printf("note: %s\n", n.c_str());
        for (const std::string& p : result.problems) std::printf("problem: %s\n", p.c_str());
        for (const std::string& e : result.errors) std::fprintf(stderr, "pelloria-cast: %s\n", e.c_str());
        status = !result.ok ? 2 : result.problems.empty() ? 0 : 1;
    }
    SDL_Quit();
    return status;
}
