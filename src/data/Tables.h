#pragma once
// The thirteen tables by name: the asset loader hands each table text to the row class whose name
// the asset bears; the data tools walk all of them.
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/TableRow.h"

namespace pelloria {

struct TableInfo {
    std::string_view name;
    LoadResult (*load)(std::string_view text);
    int (*size)();
    nlohmann::ordered_json (*rowJson)(int index);
    int (*lineAt)(int index);
    std::span<const std::string_view> columnNames;
};

// The thirteen tables, in alphabetical order of their names.
std::span<const TableInfo> AllTables();
std::span<const std::string_view> TableNames();
const TableInfo* FindTable(std::string_view name);

// Loads text into the table of that name. Nothing when no table has that name.
std::optional<LoadResult> LoadTable(std::string_view name, std::string_view text);
// The same for the asset loader: false when the name is unknown or the table fails its validation
// (a bad row stopped it, its earlier rows kept; or a row breaks a rule of the table).
bool LoadTableByName(std::string_view name, std::string_view text);

}  // namespace pelloria
