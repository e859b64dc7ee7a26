#pragma once
// What each stored value can legitimately be. A value beyond its range was not written by the game
// (another program, a damaged file, a bug of an older version): the store keeps it aside as damaged
// and uses its default, and the save inspector reports it the same way. The id checks look at the
// tables, which are loaded before the store.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/Enums.h"

namespace pelloria::SaveRanges {

// The episode a new player starts at, unlocked and selected from the first start on.
inline constexpr int FirstEpisodeId = 101;
// Far more than the name field takes; a longer name did not come from it.
inline constexpr std::size_t MaxPlayerNameLength = 64;  // characters

// Each check gives the cause when the value is out of its range, none when it is fine.

// 0 .. 2^31 - 1: spenders check the balance before they debit.
std::optional<std::string> CheckBalance(int value);
// UTF-8 text without control characters, at most MaxPlayerNameLength characters.
std::optional<std::string> CheckPlayerName(std::string_view name);
// An episode of the story quest table, or the first episode.
std::optional<std::string> CheckEpisodeId(int id);
// 0 (none) or a mission of the mission table.
std::optional<std::string> CheckAchievedMission(int id);
// 0 or more: the index of the next attendance day (the attendance popup knows the cycle's length).
std::optional<std::string> CheckAttendanceDay(int day);
// One of the slots 0 .. slotCount - 1.
std::optional<std::string> CheckMainCharacterSlot(int slotId, int slotCount);

// Entries of the maps: a mission's progress is 0 or more, an extra count 1 or more (an entry that
// reaches 0 is removed), a clear grade Bronze, Silver or Gold.
std::optional<std::string> CheckMissionCount(int count);
std::optional<std::string> CheckExtraCount(int count);
std::optional<std::string> CheckClearGrade(EpisodeClearGrade grade);

// Whether an id names a row of the mission table or the story quest table.
bool IsMission(int id);
bool IsEpisode(int id);

}  // namespace pelloria::SaveRanges
