// Speed of the table loader: the game's one-scan parser against the regular expression that defines
// the format, on a generated 50 MB PartsData text, the load of all shipped tables with their
// validation, and the references between them.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/PartsData.h"
#include "data/TableParser.h"
#include "data/TableReferences.h"
#include "data/Tables.h"
#include "platform/core/Log.h"

namespace {

using namespace pelloria;

// PartsData rows in the shipped shape, with unique keys and a quoted text cell now and then.
std::string MakePartsText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 256);
    for (int id = 100000; text.size() < bytes; ++id) {
        text += std::to_string(id);
        text += id % 7 == 0 ? ",Deco,Shame,A,B,S,B,B,Cuty,Warm,None,None,None,Pink,1,0,0,0,None,0,0,0,deco_shame,"
                            : ",Top,None,B,A,B,B,B,Simple,Activity,Cool,None,None,White,0,0,0,0,None,40,0,0,top,";
        text += id % 5 == 0 ? "'top, " + std::to_string(id) + "'" : "top_" + std::to_string(id);
        text += ",icon_";
        text += std::to_string(id);
        text += "\r\n";
    }
    return text;
}

const std::string& PartsText() {
    static const std::string text = MakePartsText(50u << 20);
    return text;
}

void BM_LoadPartsData_GameParser(benchmark::State& state) {
    const std::string& text = PartsText();
    Log::SetMinimumLevel(LogLevel::Error);
    for (auto _ : state) {
        LoadResult r = PartsData::LoadData(text);
        if (!r.Ok()) state.SkipWithError(r.error->Message().c_str());
        benchmark::DoNotOptimize(r.rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = PartsData::Size();
}

void BM_SplitCells_GameParser(benchmark::State& state) {
    const std::string& text = PartsText();
    for (auto _ : state) {
        TableParser parser(text);
        std::size_t cells = 0;
        while (parser.Next()) cells += parser.Cells().size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same work with the format's defining expression: per line, "\n" replaced, carriage returns
// removed, split at the expression's matches, quotes removed. The expression re-scans the rest of the
// line at every comma, so it runs on the first 2 MB only.
void BM_SplitCells_Regex(benchmark::State& state) {
    const std::string text = PartsText().substr(0, PartsText().find('\n', 2u << 20) + 1);
    const std::regex comma(",(?=(?:[^']*'[^']*')*[^']*$)");
    const std::regex lineBreak("\\\\n");
    for (auto _ : state) {
        std::size_t cells = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = std::regex_replace(text.substr(start, end - start), lineBreak, "\n");
            std::erase(line, '\r');
            start = end + 1;
            if (line.empty()) continue;
            std::vector<std::string> parts;
            std::size_t from = 0;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), comma); it != std::sregex_iterator(); ++it) {
                parts.push_back(line.substr(from, static_cast<std::size_t>(it->position()) - from));
                from = static_cast<std::size_t>(it->position() + 1);
            }
            parts.push_back(line.substr(from));
            for (auto& p : parts) std::erase(p, '\'');
            cells += parts.size();
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// All thirteen shipped tables, as the asset loader hands them over at start.
void BM_LoadShippedTables(benchmark::State& state) {
    std::vector<std::pair<const TableInfo*, std::string>> texts;
    std::size_t bytes = 0;
    for (const TableInfo& t : AllTables()) {
        std::ifstream in(std::string(PELLORIA_ASSET_DIR) + "/tables/" + std::string(t.name) + ".csv", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        texts.emplace_back(&t, s.str());
        bytes += texts.back().second.size();
    }
    for (auto _ : state)
        for (const auto& [table, text] : texts) benchmark::DoNotOptimize(table->load(text).rows);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// What the start adds once every table is loaded: the references between the shipped tables.
void BM_CheckShippedReferences(benchmark::State& state) {
    for (const TableInfo& t : AllTables()) {
        std::ifstream in(std::string(PELLORIA_ASSET_DIR) + "/tables/" + std::string(t.name) + ".csv", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        if (!t.load(s.str()).Valid()) state.SkipWithError("a shipped table fails its validation");
    }
    for (auto _ : state) benchmark::DoNotOptimize(CheckTableReferences().size());
}

BENCHMARK(BM_LoadPartsData_GameParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitCells_GameParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitCells_Regex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckShippedReferences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
