#pragma once
// A mission of the mission list: its kind, text, reward and how often it must be done.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace pelloria {

// The things a mission can ask for: one kind per ScriptName of the mission table, in the order of
// MissionScriptNames().
enum class MissionKind {
    CollectSetParts,
    Dyeing,
    EpisodeGoldClear,
    FollowOfficial,
    GetFreeCookies,
    GetPartsInBoutique,
    GetPartsWithCookies,
    SaveBackground,
    SaveCharacter,
    ShareCharacter,
    WriteReview,
};

class MissionData : public TableRow<MissionData> {
public:
    static constexpr std::string_view kTableName = "MissionData";
    static std::span<const ColumnDef<MissionData>> Columns();
    int Key() const { return typeId; }
    static void CheckRow(const MissionData& row, TableFaults& faults);

    int TypeId() const { return typeId; }
    const std::string& StringType() const { return stringType; }
    // Class name of the mission kind that tracks it: always one of MissionScriptNames(), the
    // loader refuses a row that names another.
    const std::string& ScriptName() const { return scriptName; }
    // The kind its ScriptName names (every loaded row names one).
    MissionKind Kind() const;
    const std::string& TextLocaleKey() const { return textLocaleKey; }
    int Reward() const { return reward; }
    bool IsInApplication() const { return isInApplication; }
    bool IsDaily() const { return isDaily; }
    int RequireCount() const { return requireCount; }

private:
    int typeId = 0;
    std::string stringType;
    std::string scriptName;
    std::string textLocaleKey;
    int reward = 0;
    bool isInApplication = false;
    bool isDaily = false;
    int requireCount = 0;
};

// The eleven mission kinds a ScriptName may name, in the order of MissionKind: the one list the
// loader and the tools share.
std::span<const std::string_view> MissionScriptNames();
bool IsMissionScriptName(std::string_view name);
std::optional<MissionKind> MissionKindOf(std::string_view scriptName);
std::string_view ScriptNameOf(MissionKind kind);

}  // namespace pelloria
