/*
 * Starts the game in stages, drives it frame by frame and takes it down again. Run sets the order:
 * clock, settings, folders and script come before the window; engine assets, preferences and
 * component registration come before the game's own bootstrap. Each frame then moves time on,
 * passes SDL events to the pointer input, updates scenes and tweens, draws, and writes preferences
 * that are due. Quit leaves a flag and a status for the loop to find. Once InitVideo has been
 * tried, each return from Run goes through Shutdown, which copes with a start that got only part
 * of the way.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetCatalog.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace fs = std::filesystem;

Application& Application::Instance() {
    static Application app;
    return app;
}

std::string Application::Version() const { return PELLORIA_VERSION; }

// On failure it releases nothing itself: the window and the context go into members as soon as
// they exist, so that Shutdown, called by Run, can free whatever was made.
bool Application::InitVideo() {
    if (options_.headless) {
        // The driver choice must be in place before SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // SDL would otherwise make mouse events out of touches and the reverse, and PollEvents would
    // report one tap as two pointers: 0 for the mouse and another for the finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return false;
    }
    // Attributes count only for windows and contexts created after them, so they must stay ahead
    // of SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options_.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options_.width, options_.height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open the game window: ") + SDL_GetError());
        return false;
    }
    window_ = window;
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        Log::Error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    glContext_ = ctx;
    SDL_GL_MakeCurrent(window, ctx);
    if (!options_.headless) SDL_GL_SetSwapInterval(1);
    if (!InitGl()) return false;
    renderer_ = Renderer::Create();
    if (!renderer_) return false;
    // screen_ is in pixels, which can differ from the size asked for: an 800x600 window on a
    // display with scale 2 gives 1600x1200.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    screen_ = {w, h};
    if (!safeAreaSet_) safeArea_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return true;
}

namespace {
// Exit statuses of a run that cannot start (a failed script or screenshot ends with 1).
constexpr int kBadOptions = 2;  // an option or the script cannot be used
constexpr int kNoWindow = 3;    // no window or no GL context
constexpr int kBadAssets = 4;   // the game's settings, assets or first scene do not load
}  // namespace

int Application::Run(const AppOptions& options, const std::function<bool()>& bootstrap) {
    options_ = options;
    // The returns before InitVideo skip Shutdown, as there is no window, context or scene to
    // release yet.
    if (!StartClock()) return kBadOptions;
    if (!LoadSettings()) return kBadAssets;
    OpenDataFolders();
    std::unique_ptr<ScriptRunner> script;
    if (!options_.script.empty()) {
        script = LoadScript();
        if (!script) return kBadOptions;
    }
    if (!InitVideo()) {
        Shutdown();
        return kNoWindow;
    }
    AudioDevice::Open();
    if (!LoadEngineAssets()) {
        Shutdown();
        return kBadAssets;
    }
    // Preferences and component types are ready before bootstrap, so the game's start code can use
    // both.
    OpenPreferences();
    RegisterSceneComponents();
    RegisterUiComponents();
    if (!bootstrap()) {
        Shutdown();
        return kBadAssets;
    }
    script_ = std::move(script);
    RunFrames();
    // Copied before Shutdown, because a listener of quitting_ may call Quit and change status_.
    const int status = status_;
    Shutdown();
    return status;
}

// A given date sets the clock with or without a window, and Frame moves a fixed clock on by each
// frame's dt. A windowed run without a date leaves the clock alone. False means the date could not
// be parsed.
bool Application::StartClock() {
    if (options_.seed) Random::Seed(*options_.seed);
    if (!options_.now.empty()) {
        auto t = Clock::ParseLocal(options_.now);
        if (!t) {
            Log::Error("--now: expected \"YYYY-MM-DD HH:MM:SS\", got \"" + options_.now + "\"");
            return false;
        }
        Clock::Set(*t);
    } else if (options_.headless) {
        // Headless runs are reproducible: the clock starts where it is and moves by the frame time.
        Clock::Set(Clock::Now());
    }
    return true;
}

bool Application::LoadSettings() {
    std::string error;
    auto settings = AppSettings::Load(options_.assetDir, &error);
    if (!settings) {
        Log::Error(error);
        return false;
    }
    settings_ = std::move(*settings);
    // Must come before any layout is loaded, since layouts may name sprites without their atlas.
    SpriteLibrary::SetDefaultAtlas(settings_.interfaceAtlas);
    return true;
}

// Needs LoadSettings first, which supplies the log file's name. The error code keeps
// create_directories from throwing; a folder that already exists is no error.
void Application::OpenDataFolders() {
    std::error_code ec;
    fs::create_directories(options_.dataDir, ec);
    fs::create_directories(options_.cacheDir, ec);
    Log::SetFile(options_.dataDir + "/" + settings_.logFile);
}

// Null means that the cause is logged; Run then ends with kBadOptions before a window opens.
std::unique_ptr<ScriptRunner> Application::LoadScript() {
    const auto text = ReadTextFile(options_.script);
    if (!text) {
        Log::Error(options_.script + ": cannot be read");
        return nullptr;
    }
    std::string error;
    auto commands = ParseScript(*text, options_.script, error);
    if (!commands) {
        Log::Error(error);
        return nullptr;
    }
    return std::make_unique<ScriptRunner>(options_.script, std::move(*commands), MakeScriptHost());
}

// The callbacks capture this Application and look up its state when called, so the runner that
// holds them must not outlive it.
ScriptHost Application::MakeScriptHost() {
    ScriptHost host;
    // These points skip the conversion in PollEvents, so they must already be in screen pixels
    // with y counted up from the bottom.
    host.pointerDown = [](int id, glm::vec2 p) { PointerInput::Instance().PointerDown(id, p); };
    host.pointerMove = [](int id, glm::vec2 p) { PointerInput::Instance().PointerMove(id, p); };
    host.pointerUp = [](int id, glm::vec2 p) { PointerInput::Instance().PointerUp(id, p); };
    host.focus = [this](bool gained) { focusChanged_.OnNext(gained); };
    host.screenshot = [this](const std::string& f) { return Screenshot(f); };
    host.pref = [this](const std::string& key) -> std::optional<std::string> {
        // Read at each call: the host is built before OpenPreferences, so a pointer captured then
        // would be null.
        Preferences* p = prefs_.get();
        if (!p || !p->HasKey(key)) return std::nullopt;
        // Integer values read back as their decimal text; text values as they are.
        const std::string value = p->GetString(key, "\x01");
        // The marker given as default shows that the key holds no text. An empty text also goes on
        // to the integer reading.
        if (value != "\x01" && !value.empty()) return value;
        return std::to_string(p->GetInt(key, 0));
    };
    host.quit = [this] { Quit(0); };
    host.logFile = options_.dataDir + "/" + settings_.logFile;
    return host;
}

bool Application::LoadEngineAssets() {
    std::string error;
    if (!AssetCatalog::Instance().Load(options_.assetDir, error)) {
        Log::Error(error);
        return false;
    }
    if (!Localization::Instance().LoadAll(options_.assetDir + "/locale")) return false;
    // Without the option, the system's language stays in force.
    if (!options_.language.empty()) Localization::Instance().SetSystemLanguageOverride(options_.language);
    return Fonts::Load(options_.assetDir);
}

void Application::OpenPreferences() {
    // One copy of the game at a time writes a data folder: a second one would change the store
    // under the first. It plays on a store in memory, and the game says why.
    prefsError_.clear();
    // prefsFault_ keeps the fault met on opening; storeFault_ is the last one FlushPreferences
    // announced, so it starts from None.
    prefsFault_ = storeFault_ = StoreFault::None;
    std::string lockError;
    // The lock comes before the store is touched, as OpenOrRecover may set a broken store aside,
    // which must not happen under another copy. dataLock_ then keeps the folder until Shutdown.
    switch (DataFolderLock::Acquire(options_.dataDir, dataLock_, &lockError)) {
        case DataFolderLock::Result::Acquired: break;
        case DataFolderLock::Result::HeldElsewhere:
            prefsError_ = lockError;
            prefsFault_ = StoreFault::OtherCopy;
            Log::Error("Preferences: " + lockError + "; this copy saves nothing");
            prefs_ = Preferences::OpenInMemory();
            return;
        case DataFolderLock::Result::Failed:
            // A folder that cannot hold the lock cannot hold the store either; opening it says why.
            Log::Warning("Preferences: the data folder is not locked: " + lockError);
            break;
    }
    // A store that cannot be opened is no reason to stop: the game tells the player (PrefsError).
    // One that is no database any more is kept aside and started afresh with what still reads.
    prefs_ = Preferences::OpenOrRecover(options_.dataDir, &prefsError_, &prefsFault_);
    if (!prefs_) {
        Log::Error("Preferences: " + prefsError_);
        // The game still plays on a store that ends with the run; PrefsError() keeps the cause.
        prefs_ = Preferences::OpenInMemory();
    }
}

void Application::RunFrames() {
    auto last = std::chrono::steady_clock::now();
    while (!quit_) {
        // Headless frames take a fixed step, whatever the machine's speed: 60 of them move time by
        // one second, unless the script sets another. A window uses the measured time, and a
        // script does not alter it there.
        float dt = 1.0f / 60.0f;
        if (!options_.headless) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        } else if (script_) {
            dt = script_->FrameTime(dt);
        }
        Frame(dt);
        // Frame has already counted itself, so a limit of 3 stops after the third frame; 0 means
        // no limit. The screenshot shows that last frame, and the script gets no step after it.
        if (options_.frames > 0 && frame_ >= options_.frames) {
            if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) status_ = 1;
            break;
        }
        // Step returns false when the script is over, whether finished or failed; only a failure
        // changes the status.
        if (script_ && !script_->Step(dt)) {
            if (script_->Failed()) {
                std::fprintf(stderr, "%s\n", script_->Error().c_str());
                status_ = 1;
            }
            break;
        }
    }
}

void Application::Frame(float dt) {
    ++frame_;
    // Comes first, because the updates below read their delta times from Time.
    Time::BeginFrame(dt);
    if (Clock::IsFixed()) Clock::Advance(dt);
    PointerInput::Instance().BeginFrame();
    // Uses the size known before PollEvents, so a resize polled in this frame reaches the pointer
    // input with the next one.
    PointerInput::Instance().SetScreenSize(glm::vec2(screen_));
    PollEvents();
    auto& sm = SceneManager::Instance();
    SceneLoader::Tick();
    sm.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    while (Time::NextFixedStep()) sm.FixedUpdate(Time::fixedDeltaTime);
    // Runs after the tweens and the fixed steps, of which a frame may have none or several, so
    // late updates see what both have moved.
    sm.LateUpdate(Time::DeltaTime());
    if (!script_ || script_->DrawsFrames()) DrawFrame();
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // A window waits for the display; offscreen, two frames ahead of the driver is plenty.
    if (options_.headless && renderer_) renderer_->LimitFramesInFlight(2);
    // Taken out before running: a callback that registers another one adds it for the next frame
    // and does not disturb this loop. The clear gives the moved-from container a known state.
    auto pending = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : pending) fn();
    FlushPreferences();
    // Last in the frame, so that drawing and the end-of-frame callbacks are done before destroyed
    // objects go.
    sm.FlushDestroyed();
}

void Application::FlushPreferences() {
    if (!prefs_) return;
    // Never waits: a commit that fails is tried again on a later frame, after a growing pause, and
    // the store itself logs each cause once.
    (void)prefs_->SaveIfDue(std::chrono::steady_clock::now());
    // Published on a change only, including the change back to None once writing works again.
    // storeFault_ is set first, so listeners find the new value in place.
    if (prefs_->Fault() != storeFault_) {
        storeFault_ = prefs_->Fault();
        storeFaultChanged_.Publish(storeFault_);
    }
}

void Application::DrawFrame() {
    if (renderer_) DrawContext::DrawLayers(*renderer_, screen_, glm::vec4(0.96f, 0.93f, 0.96f, 1.0f));
}

bool Application::Screenshot(const std::string& file) {
    if (!renderer_) return false;
    // The back buffer still holds the frame just presented in the offscreen driver; redraw to be sure.
    DrawFrame();
    // Draws the renderer still holds would be missing from the pixels read back.
    renderer_->Flush();
    auto img = renderer_->ReadScreen();
    if (!img) {
        Log::Error("Screenshot: cannot read the screen");
        return false;
    }
    // Blending can leave alpha below full in the framebuffer, which would make parts of the PNG
    // see-through.
    img->ForceOpaque();
    auto bytes = img->EncodePng();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both a file that did not open and a write that failed, since the stream
    // keeps its failed state.
    if (!out) {
        Log::Error("Screenshot: cannot write " + file);
        return false;
    }
    return true;
}

// fullscreen_ records the wish even when there is no window to switch. The new size is not set
// here; it arrives as a window event in PollEvents.
void Application::SetFullscreen(bool on) {
    fullscreen_ = on;
    if (!window_ || options_.headless) return;
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
}

void Application::OpenURL(const std::string& url) {
    // A headless run only logs the address, so no browser opens.
    if (options_.headless) {
        Log::Info("OpenURL " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("OpenURL failed for " + url + ": " + SDL_GetError());
}

// The current frame still runs to its end; the loop sees the flag afterwards. If called twice, the
// later status counts.
void Application::Quit(int status) {
    quit_ = true;
    status_ = status;
}

void Application::PollEvents() {
    SDL_Event ev;
    auto& input = PointerInput::Instance();
    // Turns window units with y down into screen pixels with y up. With an 800x600 window and a
    // 1600x1200 screen, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window of size zero
    // falls back to scale 1 to avoid dividing by zero.
    const auto toScreen = [this](float x, float y) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(screen_.x) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(screen_.y) / static_cast<float>(wh) : 1.0f;
        return glm::vec2(x * sx, static_cast<float>(screen_.y) - y * sy);
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: Quit(0); break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, toScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, toScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION: input.PointerMove(0, toScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // SDL gives finger positions as fractions of the window, so they scale by the
                // screen size directly: (0.25, 0.25) on 1600x1200 becomes (400, 900).
                const glm::vec2 p(ev.tfinger.x * static_cast<float>(screen_.x), (1.0f - ev.tfinger.y) * static_cast<float>(screen_.y));
                // The added 1 keeps fingers apart from the mouse, which is pointer 0: finger 0
                // becomes 1, and finger 1003 becomes 4.
                const int id = static_cast<int>(ev.tfinger.fingerId % 1000) + 1;
                if (ev.type == SDL_FINGERDOWN) input.PointerDown(id, p);
                else if (ev.type == SDL_FINGERUP) input.PointerUp(id, p);
                else input.PointerMove(id, p);
                break;
            }
            case SDL_TEXTINPUT:
                if (InputField* f = InputField::Focused()) f->InsertText(ev.text.text);
                break;
            case SDL_KEYDOWN:
                // A focused field takes all keys: Escape then only leaves the field and is not a
                // back press, and F11 does nothing. Typed characters come separately as
                // SDL_TEXTINPUT.
                if (InputField* f = InputField::Focused()) {
                    if (ev.key.keysym.sym == SDLK_BACKSPACE) f->Backspace();
                    else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_ESCAPE) f->Unfocus();
                } else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                    backPressed_.Publish();
                } else if (ev.key.keysym.sym == SDLK_F11 && ev.key.repeat == 0) {
                    // Repeats of a held key are left out, so one long press counts once.
                    fullscreenKey_.Publish();
                }
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged_.OnNext(true);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanged_.OnNext(false);
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Asks for the drawable size because the event carries window units, while
                    // screen_ is in pixels.
                    int w = 0, h = 0;
                    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
                    screen_ = {w, h};
                    if (!safeAreaSet_) safeArea_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
                }
                break;
            default: break;
        }
    }
}

// May follow a start that failed at any stage from InitVideo on, hence the tests for what exists.
// The order matters: users of a resource go before the resource itself.
void Application::Shutdown() {
    // Announced first, while scenes and preferences still exist, so listeners can store last
    // changes.
    quitting_.Publish();
    AssetCatalog::Instance().CancelPrefetch();
    SceneManager::Instance().Clear();
    TweenManager::Instance().KillAll();
    // Saved after the scenes are cleared, so changes made during their teardown are written too.
    if (prefs_ && prefs_->HasPending() && !prefs_->Save()) Log::Error("Preferences: the last change could not be written");
    prefs_.reset();
    // Released only after the store is closed; earlier, another copy could open the folder while
    // this one still uses it.
    dataLock_.reset();
    // Fonts and renderer go while the GL context is alive, since GL objects can be deleted only
    // with their context current.
    Fonts::Shutdown();
    renderer_.reset();
    if (IsGlReady()) ShutdownGl();
    AudioDevice::Close();
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // Cleared so that later checks of these members do not take freed handles for live ones.
    glContext_ = window_ = nullptr;
    SDL_Quit();
}

}  // namespace pelloria
