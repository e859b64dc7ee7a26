#include "platform/render/GlContext.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__) && !defined(__ANDROID__)
#define PELLORIA_PIN_GL_DRIVER 1
#include <dlfcn.h>
#include <link.h>
#else
#define PELLORIA_PIN_GL_DRIVER 0
#endif

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlShared.h"

namespace pelloria {
namespace gl {

#define PELLORIA_GL_DEFINE(type, name, symbol) type name = nullptr;
PELLORIA_GL_FUNCTIONS(PELLORIA_GL_DEFINE)
#undef PELLORIA_GL_DEFINE

namespace {

// The sanitizer build checks for leaks at exit. Mesa's drivers keep a few allocations for the
// life of the process and are unloaded with the last context, which turns those into leaks with no
// name that no suppression can match; pinned, they stay named and are suppressed below.
#if PELLORIA_PIN_GL_DRIVER
void PinDriverForLeakChecks() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string_view::npos || name.find("libgallium") != std::string_view::npos) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            }
            return 0;
        },
        &drivers);
    for (const auto& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void PinDriverForLeakChecks() {}
#endif

std::uint32_t currentSession = 0;
bool ready = false;
std::unique_ptr<Shared> shared;

bool LoadFunctions() {
    bool ok = true;
#define PELLORIA_GL_LOAD(type, name, symbol)                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));                        \
    if (name == nullptr) {                                                                \
        Log::Error(std::string("OpenGL ES function missing: ") + #symbol);                \
        ok = false;                                                                       \
    }
    PELLORIA_GL_FUNCTIONS(PELLORIA_GL_LOAD)
#undef PELLORIA_GL_LOAD
    return ok;
}

std::shared_ptr<Texture> OnePixel(Rgba8 color, const char* name) {
    return Texture::Create(Image(1, 1, color), name);
}
}  // namespace

std::uint32_t Session() { return ready ? currentSession : 0; }
bool Alive(std::uint32_t session) { return ready && session != 0 && session == currentSession; }
Shared* SharedResources() { return shared.get(); }

}  // namespace gl

bool InitGl() {
    if (gl::ready) return true;
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("InitGl: no current OpenGL ES context");
        return false;
    }
    gl::PinDriverForLeakChecks();
    if (!gl::LoadFunctions()) return false;
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2 || major < 3) {
        Log::Error(std::string("InitGl: OpenGL ES 3.0 needed, the context is ") + (version ? version : "unknown"));
        return false;
    }
    ++gl::currentSession;
    gl::ready = true;
    gl::shared = std::make_unique<gl::Shared>();
    gl::shared->white = gl::OnePixel({255, 255, 255, 255}, "white");
    gl::shared->black = gl::OnePixel({0, 0, 0, 0}, "black");
    if (!gl::shared->white || !gl::shared->black) {
        ShutdownGl();
        return false;
    }
    return true;
}

void ShutdownGl() {
    if (!gl::ready) return;
    // Delete what the session owns while the context still exists, then forget the rest.
    gl::shared.reset();
    gl::ready = false;
}

bool IsGlReady() { return gl::ready; }

}  // namespace pelloria

#if PELLORIA_PIN_GL_DRIVER
// Allocations the GL driver keeps for the life of the process are not the game's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:/dri/\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
#endif
