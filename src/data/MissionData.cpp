#include "data/MissionData.h"

#include <algorithm>
#include <array>

namespace pelloria {

std::span<const ColumnDef<MissionData>> MissionData::Columns() {
    static const ColumnDef<MissionData> columns[] = {
        Column<&MissionData::typeId>("TypeId"),
        Column<&MissionData::stringType>("StringType"),
        Column<&MissionData::scriptName>("ScriptName"),
        Column<&MissionData::textLocaleKey>("TextLocaleKey"),
        Column<&MissionData::reward>("Reward"),
        Column<&MissionData::isInApplication>("IsInApplication"),
        Column<&MissionData::isDaily>("IsDaily"),
        Column<&MissionData::requireCount>("RequireCount"),
    };
    return columns;
}

std::span<const std::string_view> MissionScriptNames() {
    static constexpr std::array<std::string_view, 11> names = {
        "MissionCollectSetParts",     "MissionDyeing",          "MissionEpisodeGoldClear",
        "MissionFollowOfficial",      "MissionGetFreeCookies",  "MissionGetPartsInBoutique",
        "MissionGetPartsWithCookies", "MissionSaveBackground",  "MissionSaveCharacter",
        "MissionShareCharacter",      "MissionWriteReview",
    };
    return names;
}

bool IsMissionScriptName(std::string_view name) {
    auto names = MissionScriptNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace pelloria
