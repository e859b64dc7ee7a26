#pragma once
// The program: the window and its OpenGL ES context (or an offscreen one), the frame loop, input,
// the automation script, and the engine services the game reaches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/prefs/StoreFault.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subject.h"
#include "platform/runtime/AppSettings.h"

namespace pelloria {

class Renderer;
class Preferences;
class DataFolderLock;
class ScriptRunner;
struct ScriptHost;

struct AppOptions {
    std::string dataDir;
    std::string cacheDir;
    std::string assetDir;
    bool headless = false;
    int width = 1280, height = 720;
    std::string language;
    std::optional<std::uint64_t> seed;
    std::string now;
    std::string script;
    std::string screenshot;
    int frames = 0;  // > 0: stop after this many frames
};

class Application {
public:
    static Application& Instance();

    // Reads the game's settings from the asset folder, sets everything up, calls `bootstrap` to
    // build the first scene, and runs frames until the game quits. Returns the process exit status.
    int Run(const AppOptions& options, const std::function<bool()>& bootstrap);
    void Quit(int status = 0);

    const AppOptions& Options() const { return options_; }
    const AppSettings& Settings() const { return settings_; }
    bool IsHeadless() const { return options_.headless; }
    glm::ivec2 ScreenSize() const { return screen_; }
    // The part of the screen clear of notches, in pixels from the lower left.
    glm::vec4 SafeArea() const { return safeArea_; }
    void SetSafeArea(glm::vec4 area) {
        safeArea_ = area;
        safeAreaSet_ = true;
    }
    Renderer* GetRenderer() const { return renderer_.get(); }
    Preferences* Prefs() const { return prefs_.get(); }
    // Why the preference file could not be opened (the run then plays on a store in memory).
    const std::string& PrefsError() const { return prefsError_; }
    StoreFault PrefsFault() const { return prefsFault_; }
    // Raised at the end of a frame when the cause of the store's failing commits changed: a new
    // cause, or None once a commit worked again.
    Sink<StoreFault> StoreFaultChanged() { return Sink<StoreFault>(storeFaultChanged_); }
    std::string Version() const;
    const std::string& Identifier() const { return settings_.identifier; }

    // Raised when the window gains (true) or loses (false) the input focus.
    Subject<bool>& FocusChanged() { return focusChanged_; }
    // Told first when the game quits, before anything is torn down.
    Sink<> Quitting() { return Sink<>(quitting_); }
    // Escape / the back button (not while a text field has the keyboard).
    Sink<> BackPressed() { return Sink<>(backPressed_); }
    // F11: the player asks to switch between window and full screen.
    Sink<> FullscreenKeyPressed() { return Sink<>(fullscreenKey_); }
    // Full screen on the desktop, or the window again (headless runs only remember the choice).
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen_; }
    // Draws the frame's layers; installed by default, replaceable.
    void DrawFrame();
    // Runs once at the end of the current frame.
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Writes the last drawn frame to a PNG file.
    bool Screenshot(const std::string& file);
    // Opens an outside address (logged instead when headless).
    void OpenURL(const std::string& url);
    long long FrameIndex() const { return frame_; }
    // Runs one frame (tests drive the loop themselves).
    void Frame(float dt);

private:
    Application() = default;
    // The steps of Run, in order. Those that can fail log why and return false (or null).
    bool StartClock();
    bool LoadSettings();
    void OpenDataFolders();
    std::unique_ptr<ScriptRunner> LoadScript();
    ScriptHost MakeScriptHost();
    bool InitVideo();
    bool LoadEngineAssets();
    void OpenPreferences();
    void RunFrames();
    void FlushPreferences();
    void PollEvents();
    void Shutdown();

    AppOptions options_;
    AppSettings settings_;
    glm::ivec2 screen_{1280, 720};
    glm::vec4 safeArea_{0, 0, 1280, 720};
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DataFolderLock> dataLock_;
    std::unique_ptr<Preferences> prefs_;
    std::string prefsError_;
    StoreFault prefsFault_ = StoreFault::None;
    StoreFault storeFault_ = StoreFault::None;  // as last told
    Signal<StoreFault> storeFaultChanged_;
    std::unique_ptr<ScriptRunner> script_;
    Subject<bool> focusChanged_;
    Signal<> quitting_, backPressed_, fullscreenKey_;
    bool fullscreen_ = false;
    std::vector<std::function<void()>> endOfFrame_;
    void* window_ = nullptr;
    void* glContext_ = nullptr;
    bool quit_ = false;
    int status_ = 0;
    long long frame_ = 0;
    bool safeAreaSet_ = false;
};

}  // namespace pelloria
