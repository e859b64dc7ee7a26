#pragma once
// A hidden window with an OpenGL ES 3.0 context for tests and tools. With no display it runs on
// SDL's offscreen driver (EGL on Mesa's software rasteriser), so the real drawing path is tested.
//
//     static GlTestContext gl;            // or one per test suite
//     ASSERT_TRUE(gl.Ok()) << gl.Error();
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/render/GlContext.h"

namespace pelloria {

class GlTestContext {
public:
    explicit GlTestContext(int width = 64, int height = 64) {
        // Tests never open a visible window; a caller that chose a driver keeps it.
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
        window_ = SDL_CreateWindow("pelloria-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            error_ = std::string("SDL window: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            error_ = std::string("GL context: ") + SDL_GetError();
            return;
        }
        if (!InitGl()) {
            error_ = "InitGl failed (see log)";
            return;
        }
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        ok_ = true;
    }

    ~GlTestContext() {
        ShutdownGl();
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    SDL_Window* Window() const { return window_; }
    // The drawable size of the window (the screen of a Renderer pass).
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool ok_ = false;
    bool videoStarted_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pelloria
