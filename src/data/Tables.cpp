/*
 * Makes the row classes reachable by table name at run time. Describe wraps the static functions
 * of a row class in a TableInfo, AllTables holds these entries, and the lookups and loads below go
 * through that list. The rows themselves stay in the storage of their row class, so a load through
 * an entry replaces what Find and At of that class return.
 */
#include "data/Tables.h"

#include <array>
#include <vector>

#include "data/BackgroundData.h"
#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/ExpressionData.h"
#include "data/MissionData.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "data/StoryLinesData.h"
#include "data/StoryQuestData.h"
#include "data/TextBoxData.h"

namespace pelloria {
namespace {
template <class Row>
std::span<const std::string_view> ColumnNames() {
    // Each Row gets its own static vector, built on the first call; the returned span stays valid
    // because the vector never changes afterwards.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& c : Row::Columns()) v.push_back(c.name);
        return v;
    }();
    return names;
}

template <class Row>
TableInfo Describe() {
    return TableInfo{
        Row::kTableName,
        [](std::string_view text) { return Row::LoadData(text); },
        [] { return Row::Size(); },
        [](int index) { return Row::At(index).ToJson(); },
        [](int index) { return Row::LineAt(index); },
        ColumnNames<Row>(),
    };
}
}  // namespace

std::span<const TableInfo> AllTables() {
    // Keep the 13 equal to the number of entries: a shorter list would still compile and leave
    // entries with null function pointers.
    static const std::array<TableInfo, 13> tables = {
        Describe<BackgroundData>(),  Describe<BoutiqueSetData>(), Describe<ColorVariationData>(),
        Describe<ExpressionData>(),  Describe<MissionData>(),     Describe<NpcBaseData>(),
        Describe<NpcCostumeData>(),  Describe<NpcFacialData>(),   Describe<PartsData>(),
        Describe<PoseData>(),        Describe<StoryLinesData>(),  Describe<StoryQuestData>(),
        Describe<TextBoxData>(),
    };
    return tables;
}

std::span<const std::string_view> TableNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& t : AllTables()) v.push_back(t.name);
        return v;
    }();
    return names;
}

const TableInfo* FindTable(std::string_view name) {
    for (const auto& t : AllTables())
        if (t.name == name) return &t;
    return nullptr;
}

std::optional<LoadResult> LoadTable(std::string_view name, std::string_view text) {
    if (const TableInfo* t = FindTable(name)) return t->load(text);
    return std::nullopt;
}

bool LoadTableByName(std::string_view name, std::string_view text) {
    auto result = LoadTable(name, text);
    if (!result) {
        Log::Error("No game data table is named \"" + std::string(name) + "\"");
        return false;
    }
    // Valid also refuses a table that was read to its end but breaks a rule. Its rows have
    // replaced the old ones all the same, and the load has already logged the cause.
    return result->Valid();
}

}  // namespace pelloria
