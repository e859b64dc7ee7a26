// pelloria-save: looks into a player's save store without changing it.
//   pelloria-save dump [--data-dir DIR] [--tables DIR]
// prints every key as one JSON object (the enciphered block deciphered, thumbnails as byte
// lengths, damaged values marked with their cause, texts that are not UTF-8 escaped). Exit status:
// 0 when the store reads clean, 1 when it was read and holds damaged values, 2 when it cannot be
// read at all.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "SaveDump.h"
#include "data/MissionData.h"
#include "data/StoryQuestData.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveCipher.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "pelloria").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "pelloria").string();
    }
    return ".";
}

// The tables the game checks stored ids against; false (and said) when one cannot be read.
template <class Row>
bool LoadTable(const std::string& dir) {
    const std::string path = (fs::path(dir) / (std::string(Row::kTableName) + ".csv")).string();
    const auto text = ReadTextFile(path);
    if (!text) {
        std::cerr << "pelloria-save: " << path << " cannot be read; stored ids are not checked\n";
        return false;
    }
    if (const LoadResult result = Row::LoadData(*text); !result.Ok()) {
        std::cerr << "pelloria-save: " << result.error->Message() << "; stored ids are not checked\n";
        return false;
    }
    return true;
}

int Dump(const std::string& dataDir, const std::string& tablesDir) {
    const fs::path db = fs::path(dataDir) / "prefs.db";
    if (!fs::exists(db)) {
        std::cerr << "pelloria-save: no save store: " << db.string() << " does not exist\n";
        return 2;
    }
    std::string error;
    const auto settings = SaveSettings::Load(&error);
    if (!settings) {
        std::cerr << "pelloria-save: " << error << "\n";
        return 2;
    }
    Log::SetMinimumLevel(LogLevel::Error);
    const bool tables = LoadTable<StoryQuestData>(tablesDir) && LoadTable<MissionData>(tablesDir);
    auto prefs = Preferences::Open(dataDir, &error);
    if (!prefs) {
        std::cerr << "pelloria-save: " << error << "\n";
        return 2;
    }
    const SaveCipher cipher(settings->encryptionKey);
    savetool::Dumper dumper(*prefs, cipher, tables);
    std::cout << dumper.Dump(dataDir).dump(2) << "\n";
    if (dumper.DamagedCount() > 0) {
        std::cerr << "pelloria-save: " << dumper.DamagedCount() << " damaged value(s)\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace pelloria

int main(int argc, char** argv) {
    using namespace pelloria;
    CLI::App app{"Inspect a Pelloria save store without changing it"};
    app.require_subcommand(1);
    std::string dataDir = DefaultDataDir();
    std::string tablesDir = std::string(PELLORIA_ASSET_DIR) + "/tables";
    CLI::App* dump = app.add_subcommand("dump", "Print every key of the store as one JSON object");
    dump->add_option("--data-dir", dataDir, "The game's data directory (holds prefs.db and the thumbnails)");
    dump->add_option("--tables", tablesDir, "The tables stored ids are checked against (default: the game's own)");
    CLI11_PARSE(app, argc, argv);
    try {
        return Dump(dataDir, tablesDir);
    } catch (const std::exception& e) {
        // Whatever the store holds, the inspector reports instead of aborting.
        std::cerr << "pelloria-save: cannot dump " << dataDir << ": " << e.what() << "\n";
        return 2;
    }
}
