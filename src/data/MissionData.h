#pragma once
// A mission of the mission list: its kind, text, reward and how often it must be done.
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace pelloria {

class MissionData : public TableRow<MissionData> {
public:
    static constexpr std::string_view kTableName = "MissionData";
    static std::span<const ColumnDef<MissionData>> Columns();
    int Key() const { return typeId; }

    int TypeId() const { return typeId; }
    const std::string& StringType() const { return stringType; }
    // Class name of the mission kind that tracks it: always one of MissionScriptNames(), the
    // loader refuses a row that names another.
    const std::string& ScriptName() const { return scriptName; }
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

// The eleven mission kinds a ScriptName may name, the one list the loader and the tools share.
std::span<const std::string_view> MissionScriptNames();
bool IsMissionScriptName(std::string_view name);

}  // namespace pelloria
