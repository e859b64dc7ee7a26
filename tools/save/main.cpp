// pelloria-save: looks into a player's save store without changing it.
//   pelloria-save dump [--data-dir DIR]
// prints every key as one JSON object (the enciphered block deciphered, thumbnails as byte
// lengths, damaged values marked with their cause) and exits 1 when any value is damaged.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/GameConst.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/DateTime.h"
#include "save/SaveData.h"
#include "save/SaveCipher.h"
#include "save/SaveJson.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "pelloria").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "pelloria").string();
    }
    return ".";
}

// Thumbnails inside records are shown by size only.
void ShrinkThumbnails(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "thumbnail" && it.value().is_array()) {
                it.value() = Json{{"bytes", it.value().size()}};
            } else {
                ShrinkThumbnails(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& v : value) ShrinkThumbnails(v);
    }
}

Json RawValue(const Preferences::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return std::get<std::string>(v);
}

bool IsSlotKey(const std::string& key, std::string_view prefix, int& slot) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(first, last, slot);
    return ec == std::errc() && end == last && std::to_string(slot) == std::string(first, last);
}

bool IsDamagedCopy(const std::string& key) {
    const auto at = key.find(".damaged");
    if (at == std::string::npos) return false;
    const std::string rest = key.substr(at + 8);
    return rest.empty() || (rest[0] == '.' && rest.size() > 1 &&
                            rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

class Dumper {
public:
    Dumper(const Preferences& prefs, const SaveCipher& cipher) : prefs_(prefs), cipher_(cipher) {}

    Json Dump(const std::string& dataDir) {
        Json out = Json::object();
        const int slotCount = CharacterSlotCount();
        for (const std::string& key : prefs_.Keys()) {
            const auto value = prefs_.Get(key);
            if (!value) continue;
            out[key] = Describe(key, *value, slotCount);
        }
        std::error_code ec;
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
            const std::string name = entry.path().filename().string();
            int slot = 0;
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".png" && entry.is_regular_file() &&
                (IsSlotKey(stem, "Character", slot) || IsSlotKey(stem, "Background", slot))) {
                files.insert(name);
            }
        }
        for (const std::string& name : files) {
            out[name] = Json{{"file", true}, {"bytes", fs::file_size(fs::path(dataDir) / name, ec)}};
        }
        return out;
    }

    int DamagedCount() const { return damaged_; }

private:
    static bool IsPossibleSlotCount(std::int64_t n) {
        return n >= GameConst::DefaultCharacterSlotCount && n <= SaveData::MaxCharacterSlots;
    }

    // As the game reads it: a damaged count reaches as far as the saved characters' keys.
    int CharacterSlotCount() const {
        const auto stored = prefs_.Get("CharacterSlotNum");
        if (!stored) return GameConst::DefaultCharacterSlotCount;
        const auto* n = std::get_if<std::int64_t>(&*stored);
        if (n && IsPossibleSlotCount(*n)) return static_cast<int>(*n);
        int count = GameConst::DefaultCharacterSlotCount;
        for (const std::string& key : prefs_.Keys()) {
            int slot = 0;
            if (IsSlotKey(key, "Character", slot) && slot < SaveData::MaxCharacterSlots) count = std::max(count, slot + 1);
        }
        return count;
    }

    Json Damaged(const Preferences::Value& raw, const std::string& cause) {
        ++damaged_;
        return Json{{"damaged", cause}, {"stored", RawValue(raw)}};
    }

    // A JSON value checked with the game's own reader, shown as stored.
    template <class Parse>
    Json Checked(const Preferences::Value& raw, Parse parse) {
        const auto* text = std::get_if<std::string>(&raw);
        if (!text) return Damaged(raw, "a number where a text belongs");
        const auto parsed = parse(*text);
        if (!parsed.value) return Damaged(raw, parsed.error);
        Json shown = Json::parse(*text);
        ShrinkThumbnails(shown);
        return shown;
    }

    Json Describe(const std::string& key, const Preferences::Value& raw, int slotCount) {
        static const std::set<std::string> intKeys = {"AchievedMission",       "CharacterSlotNum",
                                                      "LastAttendanceDay",     "LastEpisodeId",
                                                      "LastSelectedEpisodeId", "MainCharacterSlotId"};
        const auto* text = std::get_if<std::string>(&raw);
        int slot = 0;
        if (IsDamagedCopy(key)) return Json{{"damagedCopy", RawValue(raw)}};
        if (intKeys.contains(key)) {
            const auto* i = std::get_if<std::int64_t>(&raw);
            if (!i) return Damaged(raw, "a text where a number belongs");
            if (*i < INT32_MIN || *i > INT32_MAX) return Damaged(raw, "out of the 32-bit range");
            if (key == "CharacterSlotNum" && !IsPossibleSlotCount(*i)) {
                return Damaged(raw, "not a possible number of character slots");
            }
            return *i;
        }
        if (key == "PlayerName") return text ? Json(*text) : Damaged(raw, "a number where a text belongs");
        if (key == "EncryptedData") {
            if (!text) return Damaged(raw, "a number where a text belongs");
            const auto plain = cipher_.Decrypt(*text);
            if (!plain.text) return Damaged(raw, plain.error);
            const auto block = SaveJson::ParseBlock(*plain.text);
            if (!block.value) return Damaged(raw, "deciphered, but " + block.error);
            return Json::parse(*plain.text);
        }
        if (key == "LastAttendanceDate" || key == "LastFreeGachaDate") {
            if (!text) return Damaged(raw, "a number where a text belongs");
            const auto date = DateTime::ParseTicks(*text);
            if (!date) return Damaged(raw, "not a tick count");
            return Json{{"ticks", *text}, {"local", date->ToIso8601()}};
        }
        auto mapKey = [&](auto parse) -> Json {
            if (text && *text == "{}") return Json::object();  // the game ignores it
            return Checked(raw, parse);
        };
        if (key == "Option") return mapKey(SaveJson::ParseOption);
        if (key == "LastDailyMissionDate") return mapKey(SaveJson::ParseDateMap);
        if (key == "MissionProgress" || key == "ItemExtraCount") return mapKey(SaveJson::ParseIntMap);
        if (key == "EpisodeClearGrades") return mapKey(SaveJson::ParseGradeMap);
        if (key == "NewPartsItems") return mapKey(SaveJson::ParseIntSet);
        if (key == "BackgroundSlotIndices") return Checked(raw, SaveJson::ParseSlotIndices);
        if (key == "Studio") return Checked(raw, SaveJson::ParseStudio);
        if (IsSlotKey(key, "Character", slot) || IsSlotKey(key, "Background", slot)) {
            if (text && text->empty()) return "";  // no record
            if (key[0] == 'B') return Checked(raw, SaveJson::ParseBackground);
            if (!text) return Damaged(raw, "a number where a text belongs");
            const auto record = SaveJson::ParseCharacter(*text);
            if (!record.value) return Damaged(raw, record.error);
            if (record.value->slotId < 0 || record.value->slotId >= slotCount) {
                return Damaged(raw, "slotId " + std::to_string(record.value->slotId) + " is not one of the " +
                                        std::to_string(slotCount) + " character slots");
            }
            return Checked(raw, SaveJson::ParseCharacter);
        }
        return RawValue(raw);  // a key the save store does not own
    }

    const Preferences& prefs_;
    const SaveCipher& cipher_;
    int damaged_ = 0;
};

}  // namespace
}  // namespace pelloria

int main(int argc, char** argv) {
    using namespace pelloria;
    CLI::App app{"Inspect a Pelloria save store without changing it"};
    app.require_subcommand(1);
    std::string dataDir = DefaultDataDir();
    CLI::App* dump = app.add_subcommand("dump", "Print every key of the store as one JSON object");
    dump->add_option("--data-dir", dataDir, "The game's data directory (holds prefs.db and the thumbnails)");
    CLI11_PARSE(app, argc, argv);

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
    auto prefs = Preferences::Open(dataDir, &error);
    if (!prefs) {
        std::cerr << "pelloria-save: " << error << "\n";
        return 2;
    }
    const SaveCipher cipher(settings->encryptionKey);
    Dumper dumper(*prefs, cipher);
    std::cout << dumper.Dump(dataDir).dump(2) << "\n";
    if (dumper.DamagedCount() > 0) {
        std::cerr << "pelloria-save: " << dumper.DamagedCount() << " damaged value(s)\n";
        return 1;
    }
    return 0;
}
