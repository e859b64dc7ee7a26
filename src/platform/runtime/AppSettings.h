#pragma once
// The names the engine must know of the game it runs and cannot make up itself. The game ships
// them in its asset folder, config/app.json; the application reads them before anything else:
//     {"identifier": "com.example.game", "title": "Example", "logFile": "example.log",
//      "interfaceAtlas": "Interface"}
#include <optional>
#include <string>

namespace pelloria {

struct AppSettings {
    // The application's identifier on the stores (its store page is "market://details?id=" + it).
    std::string identifier;
    // The window's title.
    std::string title;
    // The log file's name in the data directory.
    std::string logFile;
    // The atlas of a sprite that a layout names without "Atlas/".
    std::string interfaceAtlas;
    // Outside pages the options link to (optional; empty: the link is not offered).
    std::string officialChannelUrl;
    std::string termsUrl;

    // Null and a message naming the file and the cause when the file cannot be read or a name is
    // missing.
    static std::optional<AppSettings> Load(const std::string& assetDir, std::string* error = nullptr);
};

}  // namespace pelloria
