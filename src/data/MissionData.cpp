#include "data/MissionData.h"

#include <algorithm>
#include <array>

namespace pelloria {

namespace {
// A mission is tracked by the kind its ScriptName names: a row that names none could never be done.
bool NamesAMissionKind(const std::string& scriptName, std::string& cause) {
    if (IsMissionScriptName(scriptName)) return true;
    cause = QuoteForMessage(scriptName) + " names no mission kind";
    return false;
}
}  // namespace

std::span<const ColumnDef<MissionData>> MissionData::Columns() {
    static const ColumnDef<MissionData> columns[] = {
        Column<&MissionData::typeId>("TypeId"),
        Column<&MissionData::stringType>("StringType"),
        Column<&MissionData::scriptName, &NamesAMissionKind>("ScriptName"),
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
