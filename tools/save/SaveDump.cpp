/*
 * Turns the stored preferences, and the slot PNG files of a data directory, into one JSON object
 * for reading. Dump settles the number of character slots first, then passes every stored value to
 * Describe, which picks the treatment by key name. Values are run through the save code's own
 * readers and range checks; a refused one goes through Damaged, which counts it in damaged_ and
 * keeps what was stored beside the cause. MakePrintable has to run last, over the finished tree,
 * because raw keys and texts enter it unchecked.
 */
#include "SaveDump.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <set>

#include "data/GameConst.h"
#include "save/DateTime.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"
#include "save/SaveRanges.h"
#include "save/Utf8.h"

namespace pelloria::savetool {
namespace {

namespace fs = std::filesystem;

// Thumbnails inside records are shown by size only.
void ShrinkThumbnails(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Only an array is replaced, by its element count: one of 2000 elements becomes
            // {"bytes": 2000}. A thumbnail of another type is kept, so an odd value stays visible.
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

// Expects a number or a text. std::get throws for anything else, so a further type in
// Preferences::Value needs a branch here.
Json RawValue(const Preferences::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return std::get<std::string>(v);
}

// Accepts the prefix followed by a number in its plain decimal form. "Character7" gives 7, while
// "Character07" is refused because 7 prints back as "7"; "CharacterSlotNum" has no digits and
// fails too. The slot may have been written even when the result is false, so read it only after
// true.
bool IsSlotKey(const std::string& key, std::string_view prefix, int& slot) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(first, last, slot);
    return ec == std::errc() && end == last && std::to_string(slot) == std::string(first, last);
}

// Matches a key ending in ".damaged", or in ".damaged." and digits: "Studio.damaged" and
// "Studio.damaged.2" pass, "Studio.damaged." and "Studio.damagedX" do not. The 8 below is the
// length of ".damaged".
bool IsDamagedCopy(const std::string& key) {
    const auto at = key.find(".damaged");
    if (at == std::string::npos) return false;
    const std::string rest = key.substr(at + 8);
    return rest.empty() || (rest[0] == '.' && rest.size() > 1 &&
                            rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

// The cause of the first entry `check` refuses, as the game's load words it.
template <class Map, class Check>
std::optional<std::string> FirstRefusedEntry(const Map& map, Check check) {
    // An empty result from `check` means the value is accepted. The map's own order decides which
    // refusal is reported, and later ones go unmentioned.
    for (const auto& [id, value] : map) {
        if (auto cause = check(value)) return "entry " + std::to_string(id) + ": " + *cause;
    }
    return std::nullopt;
}

}  // namespace

void MakePrintable(Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The escaped text is wrapped in an object so that it cannot be mistaken for a text stored
        // that way.
        if (!Utf8::IsValid(text)) value = Json{{"notUtf8", Utf8::Escape(text)}};
    } else if (value.is_object()) {
        // Keys cannot be changed in place, so the object is rebuilt. Each value is made printable
        // before it is moved across.
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            MakePrintable(it.value());
            out[Utf8::IsValid(it.key()) ? it.key() : Utf8::Escape(it.key())] = std::move(it.value());
        }
        value = std::move(out);
    } else if (value.is_array()) {
        for (auto& v : value) MakePrintable(v);
    }
}

Json Dumper::Dump(const std::string& dataDir) {
    Json out = Json::object();
    // Taken once, so that every record and the main slot are judged against the same count.
    const int slotCount = CharacterSlotCount();
    for (const std::string& key : prefs_.Keys()) {
        const auto value = prefs_.Get(key);
        if (!value) continue;
        out[key] = Describe(key, *value, slotCount);
    }
    std::error_code ec;
    std::set<std::string> files;
    // The error_code forms keep a missing or unreadable directory from throwing; the listing just
    // ends and the stored keys are still dumped. The separate typeError below keeps one entry's
    // failed query from ending the loop.
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        int slot = 0;
        const std::string stem = path.stem().string();
        std::error_code typeError;
        if (path.extension() == ".png" && it->is_regular_file(typeError) &&
            (IsSlotKey(stem, "Character", slot) || IsSlotKey(stem, "Background", slot))) {
            files.insert(path.filename().string());
        }
    }
    // Directory order is unspecified, so the names were gathered in a sorted set first. The "file"
    // mark tells these entries from stored keys.
    for (const std::string& name : files) {
        out[name] = Json{{"file", true}, {"bytes", fs::file_size(fs::path(dataDir) / name, ec)}};
    }
    MakePrintable(out);
    return out;
}

bool Dumper::IsPossibleSlotCount(std::int64_t n) {
    return n >= GameConst::DefaultCharacterSlotCount && n <= SaveData::MaxCharacterSlots;
}

// As the game reads it: a damaged count reaches as far as the saved characters' keys.
int Dumper::CharacterSlotCount() const {
    // An absent count means the default. A text or an impossible number is replaced by an
    // estimate: with Character11 as the highest key the result is 12, or the default if that is
    // larger.
    const auto stored = prefs_.Get("CharacterSlotNum");
    if (!stored) return GameConst::DefaultCharacterSlotCount;
    const auto* n = std::get_if<std::int64_t>(&*stored);
    // The range is tested on the 64-bit value, so the cast cannot cut off anything.
    if (n && IsPossibleSlotCount(*n)) return static_cast<int>(*n);
    int count = GameConst::DefaultCharacterSlotCount;
    for (const std::string& key : prefs_.Keys()) {
        int slot = 0;
        // The bound on the slot keeps the estimate from exceeding MaxCharacterSlots, however large
        // a number a stray key carries.
        if (IsSlotKey(key, "Character", slot) && slot < SaveData::MaxCharacterSlots) count = std::max(count, slot + 1);
    }
    return count;
}

// Each call adds one to damaged_, so a key must reach this once at most; callers return its result
// straight away or only add to it.
Json Dumper::Damaged(const Preferences::Value& raw, const std::string& cause) {
    ++damaged_;
    return Json{{"damaged", cause}, {"stored", RawValue(raw)}};
}

// A JSON value checked with the game's own reader, shown as stored.
template <class Parse>
Json Dumper::Checked(const Preferences::Value& raw, Parse parse) {
    const auto* text = std::get_if<std::string>(&raw);
    if (!text) return Damaged(raw, "a number where a text belongs");
    const auto parsed = parse(*text);
    if (!parsed.value) return Damaged(raw, parsed.error);
    // Json::parse throws on malformed text, so it must come after the reader's verdict. Parsing
    // the stored text again, rather than showing the reader's result, keeps fields visible that
    // the reader passes over.
    Json shown = Json::parse(*text);
    ShrinkThumbnails(shown);
    return shown;
}

// A map whose entries have a range as well: one entry out of it makes the key damaged, as in the game.
template <class Parse, class Check>
Json Dumper::CheckedMap(const Preferences::Value& raw, Parse parse, Check check) {
    const auto* text = std::get_if<std::string>(&raw);
    if (text && *text == "{}") return Json::object();  // the game ignores it
    if (text) {
        // Only the range refusal is handled here. A text that does not parse, or a number, falls
        // through to Checked, which reports it.
        if (const auto parsed = parse(*text); parsed.value) {
            if (auto cause = FirstRefusedEntry(*parsed.value, check)) return Damaged(raw, *cause);
        }
    }
    return Checked(raw, parse);
}

std::optional<std::string> Dumper::IntRange(const std::string& key, int value, int slotCount) const {
    if (key == "LastAttendanceDay") return SaveRanges::CheckAttendanceDay(value);
    if (key == "MainCharacterSlotId") return SaveRanges::CheckMainCharacterSlot(value, slotCount);
    // The checks above this line work without the game tables. Without tables an episode or
    // mission number is passed as it is, since an empty result means no objection.
    if (!tablesLoaded_) return std::nullopt;
    if (key == "LastEpisodeId" || key == "LastSelectedEpisodeId") return SaveRanges::CheckEpisodeId(value);
    if (key == "AchievedMission") return SaveRanges::CheckAchievedMission(value);
    return std::nullopt;
}

Json Dumper::Describe(const std::string& key, const Preferences::Value& raw, int slotCount) {
    static const std::set<std::string> intKeys = {"AchievedMission",       "CharacterSlotNum",
                                                  "LastAttendanceDay",     "LastEpisodeId",
                                                  "LastSelectedEpisodeId", "MainCharacterSlotId"};
    const auto* text = std::get_if<std::string>(&raw);
    int slot = 0;
    // A copy is shown as stored and does not add to damaged_.
    if (IsDamagedCopy(key)) return Json{{"damagedCopy", RawValue(raw)}};
    if (intKeys.contains(key)) {
        const auto* i = std::get_if<std::int64_t>(&raw);
        if (!i) return Damaged(raw, "a text where a number belongs");
        // Must precede the cast to int below: 3000000000 fits the stored 64 bits but not an int,
        // and would be checked as a different number.
        if (*i < INT32_MIN || *i > INT32_MAX) return Damaged(raw, "out of the 32-bit range");
        if (key == "CharacterSlotNum" && !IsPossibleSlotCount(*i)) {
            return Damaged(raw, "not a possible number of character slots");
        }
        if (auto cause = IntRange(key, static_cast<int>(*i), slotCount)) return Damaged(raw, *cause);
        return *i;
    }
    if (key == "PlayerName") {
        if (!text) return Damaged(raw, "a number where a text belongs");
        if (auto cause = SaveRanges::CheckPlayerName(*text)) return Damaged(raw, *cause);
        return *text;
    }
    if (key == "EncryptedData") {
        if (!text) return Damaged(raw, "a number where a text belongs");
        const auto plain = cipher_.Decrypt(*text);
        if (!plain.text) return Damaged(raw, plain.error);
        const auto block = SaveJson::ParseBlock(*plain.text);
        // The "deciphered, but" wording separates a text that decrypts and then fails from one
        // that cannot be decrypted at all.
        if (!block.value) return Damaged(raw, "deciphered, but " + block.error);
        std::string refused;
        for (auto [name, balance] : {std::pair{"Clover", block.value->clover}, std::pair{"Cookie", block.value->cookie},
                                     std::pair{"DyeingPotion", block.value->dyeingPotion}}) {
            // A balance missing from the block is no fault. All three are looked at before
            // reporting, so the cause can name several, yet the key counts as damaged once.
            if (!balance) continue;
            if (auto cause = SaveRanges::CheckBalance(*balance)) {
                refused += (refused.empty() ? "" : ", ") + std::string(name) + " " + *cause;
            }
        }
        // The game keeps the rest of the block: show it deciphered beside the cause.
        if (!refused.empty()) {
            Json shown = Damaged(raw, "deciphered, but " + refused);
            shown["deciphered"] = Json::parse(*plain.text);
            return shown;
        }
        return Json::parse(*plain.text);
    }
    if (key == "LastAttendanceDate" || key == "LastFreeGachaDate") {
        if (!text) return Damaged(raw, "a number where a text belongs");
        const auto date = DateTime::ParseTicks(*text);
        if (!date) return Damaged(raw, "not a tick count");
        return Json{{"ticks", *text}, {"local", date->ToIso8601()}};
    }
    // For keys without a range check on their entries. BackgroundSlotIndices and Studio skip this
    // shortcut, so there even "{}" has to satisfy the reader.
    auto mapKey = [&](auto parse) -> Json {
        if (text && *text == "{}") return Json::object();  // the game ignores it
        return Checked(raw, parse);
    };
    if (key == "Option") return mapKey(SaveJson::ParseOption);
    if (key == "LastDailyMissionDate") return mapKey(SaveJson::ParseDateMap);
    if (key == "MissionProgress") return CheckedMap(raw, SaveJson::ParseIntMap, SaveRanges::CheckMissionCount);
    if (key == "ItemExtraCount") return CheckedMap(raw, SaveJson::ParseIntMap, SaveRanges::CheckExtraCount);
    if (key == "EpisodeClearGrades") return CheckedMap(raw, SaveJson::ParseGradeMap, SaveRanges::CheckClearGrade);
    if (key == "NewPartsItems") return mapKey(SaveJson::ParseIntSet);
    if (key == "BackgroundSlotIndices") return Checked(raw, SaveJson::ParseSlotIndices);
    if (key == "Studio") return Checked(raw, SaveJson::ParseStudio);
    if (IsSlotKey(key, "Character", slot) || IsSlotKey(key, "Background", slot)) {
        if (text && text->empty()) return "";  // no record
        // Only the two prefixes tested above get here, so the first letter tells them apart.
        if (key[0] == 'B') return Checked(raw, SaveJson::ParseBackground);
        if (!text) return Damaged(raw, "a number where a text belongs");
        const auto record = SaveJson::ParseCharacter(*text);
        if (!record.value) return Damaged(raw, record.error);
        // Valid ids run from 0 to slotCount - 1: with 12 slots, 11 passes and 12 is refused. The
        // record is parsed here for its slotId and again in Checked, which builds the shown form.
        if (record.value->slotId < 0 || record.value->slotId >= slotCount) {
            return Damaged(raw, "slotId " + std::to_string(record.value->slotId) + " is not one of the " +
                                    std::to_string(slotCount) + " character slots");
        }
        return Checked(raw, SaveJson::ParseCharacter);
    }
    return RawValue(raw);  // a key the save store does not own
}

}  // namespace pelloria::savetool
