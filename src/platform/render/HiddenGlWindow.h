#pragma once
// A hidden window with an OpenGL ES 3.0 context, for tests and tools that draw without a display.
// With no display it runs on SDL's offscreen driver (EGL on Mesa's software rasteriser), so the
// game's real drawing path is what they exercise.
//
//     HiddenGlWindow gl;
//     if (!gl.Ok()) fail(gl.Error());
#include <SDL.h>

#include <string>

namespace pelloria {

class HiddenGlWindow {
public:
    explicit HiddenGlWindow(int width = 64, int height = 64, const char* title = "offscreen");
    ~HiddenGlWindow();
    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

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
