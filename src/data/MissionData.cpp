/*
 * Describes the mission table's columns, checks its rows and converts between script names and
 * MissionKind. The name list is the single source for these conversions: a kind is the position of
 * its name in the list. The ScriptName column carries a check against that list, while CheckRow
 * covers the count, the reward and the text key.
 */
#include "data/MissionData.h"

#include <algorithm>
#include <array>

namespace pelloria {

namespace {
// A mission is tracked by the kind its ScriptName names: a row that names none could never be done.
bool NamesAMissionKind(const std::string& scriptName, std::string& cause) {
    // The cause is written only on refusal and is left untouched when the name is accepted.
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

// The order must follow the MissionKind enumerators, since positions are cast to kinds and back.
// Inserting a name in one place only would shift every later kind.
std::span<const std::string_view> MissionScriptNames() {
    static constexpr std::array<std::string_view, 11> names = {
        "MissionCollectSetParts",     "MissionDyeing",          "MissionEpisodeGoldClear",
        "MissionFollowOfficial",      "MissionGetFreeCookies",  "MissionGetPartsInBoutique",
        "MissionGetPartsWithCookies", "MissionSaveBackground",  "MissionSaveCharacter",
        "MissionShareCharacter",      "MissionWriteReview",
    };
    return names;
}

bool IsMissionScriptName(std::string_view name) { return MissionKindOf(name).has_value(); }

// Exact, case-sensitive match: "MissionDyeing" is at position 1 and gives MissionKind::Dyeing,
// while "Dyeing" gives nothing.
std::optional<MissionKind> MissionKindOf(std::string_view scriptName) {
    auto names = MissionScriptNames();
    const auto it = std::find(names.begin(), names.end(), scriptName);
    if (it == names.end()) return std::nullopt;
    return static_cast<MissionKind>(it - names.begin());
}

// Indexes without a range check, so kind must be one of the declared enumerators.
std::string_view ScriptNameOf(MissionKind kind) { return MissionScriptNames()[static_cast<std::size_t>(kind)]; }

// The checks are independent, so one row can add several faults. A reward of 0 is accepted.
void MissionData::CheckRow(const MissionData& m, TableFaults& faults) {
    if (m.requireCount < 1) faults.Add("RequireCount", "RequireCount " + std::to_string(m.requireCount) + " must be at least 1");
    if (m.reward < 0) faults.Add("Reward", "negative Reward " + std::to_string(m.reward));
    if (m.textLocaleKey.empty()) faults.Add("TextLocaleKey", "no TextLocaleKey: the mission would have no description");
}

// The fallback serves a row whose script name matches nothing, such as a default-constructed one
// with an empty name.
MissionKind MissionData::Kind() const { return MissionKindOf(scriptName).value_or(MissionKind::SaveCharacter); }

}  // namespace pelloria
