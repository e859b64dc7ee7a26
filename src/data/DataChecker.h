#pragma once
// Loads the thirteen tables of an asset folder with the game's loader and cross-checks them: with
// each other, with the baked atlases and skeleton, the episode assets and the translations. Used by
// the pelloria-data tool and its tests.
#include <filesystem>
#include <string>
#include <vector>

namespace pelloria {

struct DataProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string table;  // table (or asset) the problem is in
    int line = 0;       // 1-based line of the table text, 0 when it concerns no single line
    std::string cause;

    // "PartsData line 12: cause"
    std::string Message() const;
};

struct DataCheckReport {
    struct TableCount {
        std::string table;
        int rows = 0;
        bool present = false;
    };
    std::vector<TableCount> tables;        // one per table, alphabetical
    std::vector<DataProblem> problems;     // in the order found
    std::vector<std::string> notes;        // checks skipped and why

    int ErrorCount() const;
    int WarningCount() const;
};

// assetDir is the game's asset folder (holding tables/, atlases/, skeleton/, locale/, episodes/), or
// a tables folder itself, whose parent is then taken as the asset folder.
DataCheckReport CheckData(const std::filesystem::path& assetDir);

// Where the tables of an asset folder (or of a tables folder) are.
std::filesystem::path TablesFolder(const std::filesystem::path& dir);

}  // namespace pelloria
