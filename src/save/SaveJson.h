#pragma once
// The two JSON forms of the save store, each key always in the same one:
// - object JSON (records): fields in declaration order, colours {"r","g","b","a"}, byte arrays as
//   arrays of numbers, reactive integers as {"value":N}, a missing text as "";
// - library JSON (maps, sets, options): integer-keyed maps as objects with decimal member names,
//   sets as arrays, date-times as ISO 8601 local times with fraction and UTC offset, enumerations
//   as numbers.
// Readers accept any valid JSON number, missing members keep their defaults, and anything else
// that does not fit is reported with a cause instead of being half-read.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveData.h"

namespace pelloria::SaveJson {

using Json = nlohmann::ordered_json;

template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;  // why `value` is missing
};

// What the enciphered block holds; members absent from the text stay none.
struct BlockContents {
    std::optional<int> clover;
    std::optional<int> cookie;
    std::optional<int> dyeingPotion;
    std::optional<std::vector<int>> purchasedItems;
    std::optional<std::vector<int>> variationColors;
};

// ---- object JSON ----
Json ToJsonValue(const SaveData::Character& record);
Json ToJsonValue(const SaveData::Entity& entity);
Json ToJsonValue(const SaveData::Background& record);
Json ToJsonValue(const SaveData::Studio& studio);
Json ToJsonValue(const SaveData::SlotIndices& indices);
Json ToJsonValue(const EncryptedSaveVariables& variables);

template <class T>
std::string ToJson(const T& value) {
    return ToJsonValue(value).dump();
}
// The block is rewritten on every balance change: written directly, the same text as
// ToJsonValue(variables).dump().
std::string ToJson(const EncryptedSaveVariables& variables);

Parsed<SaveData::Character> ParseCharacter(std::string_view text);
Parsed<SaveData::Background> ParseBackground(std::string_view text);
Parsed<SaveData::Studio> ParseStudio(std::string_view text);
Parsed<SaveData::SlotIndices> ParseSlotIndices(std::string_view text);
Parsed<BlockContents> ParseBlock(std::string_view text);

// ---- library JSON ----
std::string OptionToJson(const SaveData::Option& option);
Parsed<SaveData::Option> ParseOption(std::string_view text);
std::string IntMapToJson(const std::map<int, int>& map);
Parsed<std::map<int, int>> ParseIntMap(std::string_view text);
std::string DateMapToJson(const std::map<int, DateTime>& map);
Parsed<std::map<int, DateTime>> ParseDateMap(std::string_view text);
std::string GradeMapToJson(const std::map<int, EpisodeClearGrade>& map);
Parsed<std::map<int, EpisodeClearGrade>> ParseGradeMap(std::string_view text);
std::string IntSetToJson(const std::set<int>& set);
Parsed<std::set<int>> ParseIntSet(std::string_view text);

// A float as its shortest round-trip decimal (0.1f is written 0.1, not 0.10000000149011612).
Json FloatValue(float value);

}  // namespace pelloria::SaveJson
