// Pelloria: the game program.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/GameMain.h"
#include "platform/runtime/Application.h"

namespace {
// An unset or empty variable falls back to HOME, and to the current folder when HOME is unset too.
// With HOME=/home/u and the fallback ".cache" the result is "/home/u/.cache/pelloria".
std::string XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return std::string(v) + "/pelloria";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + fallback + "/pelloria";
}
}  // namespace

int main(int argc, char** argv) {
    using namespace pelloria;
    CLI::App cli{"Pelloria: design characters, dress them, tell their story."};
    AppOptions o;
    std::string size;
    std::uint64_t seed = 0;
    std::string scene = "StartScene";
    std::string episode;
    bool version = false;
    cli.add_option("--data-dir", o.dataDir, "folder of the saved game (default: the XDG data folder)");
    cli.add_flag("--headless", o.headless, "draw offscreen at a fixed frame time, sound to the dummy driver");
    cli.add_option("--size", size, "window size WxH (default 1280x720)");
    cli.add_option("--lang", o.language, "language code instead of the system's (en, ko)");
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the game's random numbers");
    cli.add_option("--now", o.now, "start the clock at this local time, \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--script", o.script, "run an automation script");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the screen after --frames frames");
    cli.add_option("--frames", o.frames, "stop after this many frames");
    cli.add_option("--scene", scene, "first scene (StartScene, MainScene, StoryMakerScene)");
    cli.add_option("--episode", episode, "the episode the story maker scene plays (Episode_02_05)");
    cli.add_option("--assets", o.assetDir, "asset folder (default: the game's own)");
    cli.add_flag("--version", version, "print the version and exit");
    // The macro returns from main itself on --help or a bad argument, so the lines below see only
    // parsed values.
    CLI11_PARSE(cli, argc, argv);
    if (version) {
        std::printf("pelloria %s\n", PELLORIA_VERSION);
        return 0;
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        // Both numbers must be read: "1280" alone yields one and is refused, as is "63x720", since
        // each side needs at least 64.
        if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
            std::fprintf(stderr, "--size: expected WxH, for example 1280x720\n");
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    // Tests whether the option was given, not its value, so --seed 0 still counts as a seed.
    if (*seedOpt) o.seed = seed;
    // A screenshot needs a frame to be taken at: without a positive --frames it is 60, while
    // --frames 5 stays 5.
    if (!o.screenshot.empty() && o.frames <= 0) o.frames = 60;
    if (o.dataDir.empty()) o.dataDir = XdgDir("XDG_DATA_HOME", ".local/share");
    o.cacheDir = XdgDir("XDG_CACHE_HOME", ".cache");
    if (o.assetDir.empty()) o.assetDir = PELLORIA_ASSET_DIR;
    // Comes after the --version exit, so the version can be printed without a display.
    if (!o.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "No display found. Run with --headless to play offscreen (for scripts and screenshots).\n");
        return 2;
    }
    // Set before Run, because StartGame may open the story maker scene as the very first one.
    SetStoryMakerEpisode(episode);
    const int status = Application::Instance().Run(o, [&] { return StartGame(scene); });
    // Also follows a failed start; the status is kept first so that it outlasts the teardown.
    EndGame();
    return status;
}
