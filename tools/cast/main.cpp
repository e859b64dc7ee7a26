// pelloria-cast: sheets of the story characters as the game dresses and draws them.
//   pelloria-cast [--assets DIR] OUTDIR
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
#include "platform/render/GlContext.h"

using namespace pelloria;

namespace {

// A hidden window with an OpenGL ES 3.0 context on SDL's offscreen driver: the game's own drawing
// path without a display.
class HiddenGlWindow {
public:
    HiddenGlWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow("pelloria-cast", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("SDL window: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = std::string("GL context: ") + SDL_GetError();
            return;
        }
        if (!InitGl()) {
            error_ = "the context has no OpenGL ES 3.0";
            return;
        }
        glReady_ = true;
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
    }
    ~HiddenGlWindow() {
        if (glReady_) ShutdownGl();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

    bool Ok() const { return glReady_; }
    const std::string& Error() const { return error_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::string error_;
    bool videoStarted_ = false, glReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 64, height_ = 64;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the story characters as the game dresses them: cast, facial and costume sheets."};
    cast::CastOptions options;
    options.assetDir = PELLORIA_ASSET_DIR;
    app.add_option("--assets", options.assetDir, "asset folder to read (default: the game's)");
    app.add_option("OUTDIR", options.outDir, "folder for the sheets (made when missing)")->required();
    CLI11_PARSE(app, argc, argv);

    // Problems are gathered and printed below; the game's own log lines would only repeat them.
    Log::SetMinimumLevel(LogLevel::Error);
    int status = 0;
    {
        HiddenGlWindow gl;
        if (!gl.Ok()) {
            std::fprintf(stderr, "pelloria-cast: no OpenGL ES 3.0 context: %s\n", gl.Error().c_str());
            return 2;
        }
        options.screenWidth = gl.Width();
        options.screenHeight = gl.Height();
        const cast::CastResult result = cast::DrawCast(options);
        for (const std::string& f : result.files) std::printf("wrote %s\n", f.c_str());
        for (const std::string& n : result.notes) std::printf("note: %s\n", n.c_str());
        for (const std::string& p : result.problems) std::printf("problem: %s\n", p.c_str());
        for (const std::string& e : result.errors) std::fprintf(stderr, "pelloria-cast: %s\n", e.c_str());
        status = !result.ok ? 2 : result.problems.empty() ? 0 : 1;
    }
    SDL_Quit();
    return status;
}
