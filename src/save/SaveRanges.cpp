/*
 * Bounds for single stored values, each check answering with nothing when the value fits or with a
 * short cause text when it does not. The checks are independent, keep no state and change nothing,
 * so callers can run them in any order and decide themselves what to do with a cause. Id checks go
 * through IsMission and IsEpisode to the data tables, while the others compare numbers or scan
 * text.
 */
#include "save/SaveRanges.h"

#include <cstdio>

#include "data/MissionData.h"
#include "data/StoryQuestData.h"
#include "save/Utf8.h"

namespace pelloria::SaveRanges {

std::optional<std::string> CheckBalance(int value) {
    if (value < 0) return std::to_string(value) + " is below 0";
    return std::nullopt;
}

// The UTF-8 test has to come first, because Utf8::Length counts code points correctly only in
// well-formed text. The causes give positions, codes and counts but never the name itself.
std::optional<std::string> CheckPlayerName(std::string_view name) {
    if (const auto at = Utf8::FirstInvalidByte(name)) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(name[*at]));
        return "not UTF-8 text (byte " + std::to_string(*at) + " is " + byte + ")";
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Testing bytes is enough here: in well-formed UTF-8 every byte of a multi-byte character
        // is 0x80 or above, so none can be mistaken for a control character. A tab is reported as
        // U+0009.
        if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", u);
            return std::string("holds the control character ") + code;
        }
    }
    if (const std::size_t length = Utf8::Length(name); length > MaxPlayerNameLength) {
        return std::to_string(length) + " characters, more than the " + std::to_string(MaxPlayerNameLength) +
               " a name can have";
    }
    return std::nullopt;
}

std::optional<std::string> CheckEpisodeId(int id) {
    // FirstEpisodeId passes before the lookup, so it is accepted even when the table has no row
    // for it.
    if (id == FirstEpisodeId || IsEpisode(id)) return std::nullopt;
    return "episode " + std::to_string(id) + " is not in StoryQuestData";
}

std::optional<std::string> CheckAchievedMission(int id) {
    if (id == 0 || IsMission(id)) return std::nullopt;
    return "mission " + std::to_string(id) + " is not in MissionData";
}

std::optional<std::string> CheckAttendanceDay(int day) {
    if (day < 0) return "day " + std::to_string(day) + " is below 0";
    return std::nullopt;
}

std::optional<std::string> CheckMainCharacterSlot(int slotId, int slotCount) {
    // With 3 slots, 2 passes and 3 is refused; a slotCount of 0 refuses every slot.
    if (slotId >= 0 && slotId < slotCount) return std::nullopt;
    return "slot " + std::to_string(slotId) + " is not one of the " + std::to_string(slotCount) + " character slots";
}

std::optional<std::string> CheckMissionCount(int count) {
    if (count < 0) return "progress " + std::to_string(count) + " is below 0";
    return std::nullopt;
}

std::optional<std::string> CheckExtraCount(int count) {
    // Unlike mission progress, 0 is refused here.
    if (count < 1) return std::to_string(count) + " extra copies (an entry holds 1 or more)";
    return std::nullopt;
}

std::optional<std::string> CheckClearGrade(EpisodeClearGrade grade) {
    if (grade == EpisodeClearGrade::None) return "no clear grade is stored for an episode never cleared";
    return std::nullopt;
}

bool IsMission(int id) { return MissionData::Find(id) != nullptr; }
bool IsEpisode(int id) { return StoryQuestData::Find(id) != nullptr; }

}  // namespace pelloria::SaveRanges
