/*
 * Brings up SDL video, a hidden window, a GL context and the drawing layer in that order, stopping
 * at the first step that fails. Each step leaves its own trace in a member, so the destructor can
 * take down exactly what was built, in reverse.
 */
#include "platform/render/HiddenGlWindow.h"

#include <cstdlib>

#include "platform/render/GlContext.h"

namespace pelloria {

HiddenGlWindow::HiddenGlWindow(int width, int height, const char* title) {
    // Never a visible window; a caller that chose a video driver keeps it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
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
        error_ = "the context has no OpenGL ES 3.0 (see the log)";
        return;
    }
    // The drawable size can differ from the requested one, so it is asked for rather than copied
    // from the arguments.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    ok_ = true;
}

HiddenGlWindow::~HiddenGlWindow() {
    // ShutdownGl() needs the context to exist still, so it comes first.
    if (context_ != nullptr) ShutdownGl();  // also undoes a start that failed half-way
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace pelloria
