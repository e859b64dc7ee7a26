// pelloria-data: checks the game's data tables, or prints one table as JSON lines.
//   pelloria-data check [--strict] [DIR]   DIR: the asset folder or its tables folder (default: the game's)
//   pelloria-data dump TABLE [DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "data/DataChecker.h"
#include "data/Tables.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using namespace pelloria;

namespace {

int Check(const fs::path& dir, bool strict) {
    DataCheckReport report = CheckData(dir);
    for (const auto& t : report.tables)
        std::printf("%-20s %s\n", t.table.c_str(), t.present ? (std::to_string(t.rows) + " rows").c_str() : "missing");
    for (const auto& note : report.notes) std::printf("note: %s\n", note.c_str());
    for (const auto& p : report.problems)
        std::printf("%s: %s\n", p.severity == DataProblem::Severity::Error ? "error" : "warning", p.Message().c_str());
    const int errors = report.ErrorCount();
    std::printf("%d error(s), %d warning(s)\n", errors, report.WarningCount());
    // Warnings (a translation that lags behind English) fail the check only when asked to.
    return errors > 0 || (strict && report.WarningCount() > 0) ? 1 : 0;
}

int Dump(const std::string& table, const fs::path& dir) {
    const TableInfo* info = FindTable(table);
    if (!info) {
        std::string names;
        for (auto n : TableNames()) names += (names.empty() ? "" : ", ") + std::string(n);
        std::fprintf(stderr, "pelloria-data: no table is named \"%s\" (tables: %s)\n", table.c_str(), names.c_str());
        return 2;
    }
    const fs::path file = TablesFolder(dir) / (table + ".csv");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pelloria-data: cannot read %s\n", file.string().c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadResult result = info->load(text.str());
    // A cell that is not valid UTF-8 is printed with replacement characters, never thrown on.
    for (int i = 0; i < info->size(); ++i)
        std::cout << info->rowJson(i).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    std::cout.flush();
    return result.Valid() && result.warnings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks Pelloria's game data tables or prints one of them."};
    app.require_subcommand(1);
    std::string dir = std::string(PELLORIA_ASSET_DIR) + "/tables";

    CLI::App* check = app.add_subcommand("check", "Load the thirteen tables with the game's loader and cross-check them");
    check->add_option("DIR", dir, "asset folder or tables folder (default: the game's own tables)");
    bool strict = false;
    check->add_flag("--strict", strict, "fail on warnings too");

    std::string table;
    CLI::App* dump = app.add_subcommand("dump", "Print the parsed rows of one table as JSON lines");
    dump->add_option("TABLE", table, "table name, e.g. PartsData")->required();
    dump->add_option("DIR", dir, "asset folder or tables folder (default: the game's own tables)");

    CLI11_PARSE(app, argc, argv);
    // The tool prints problems itself; the loader's log lines would only repeat them.
    Log::SetMinimumLevel(LogLevel::Error);
    Log::StartCapture();
    int status = 0;
    if (*check) status = Check(dir, strict);
    if (*dump) status = Dump(table, dir);
    Log::StopCapture();
    return status;
}
