// libFuzzer target for the table text format and the validation the game starts with
// (scripts/fuzz-tables). An input is one or more table texts separated by the byte 0x1E, the first
// byte of each choosing its table; every table is emptied first, so an input means the same on its
// own as in a run. Each line is split both by the game's parser and by a plain forward reference of
// the format's rules, each text goes through the loader's validation, then the references between
// the tables are checked; a difference, a verdict that contradicts the rows, a crash or a sanitizer
// report is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableParser.h"
#include "data/TableReferences.h"
#include "data/Tables.h"
#include "platform/core/Log.h"

namespace {

// The format as written: replace backslash + "n", remove carriage returns, then split at every comma
// followed by an even number of single quotes, and drop the quotes.
std::vector<std::string> Reference(std::string_view raw) {
    std::string line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            line += '\n';
            ++i;
        } else {
            line += raw[i];
        }
    }
    std::string cleaned;
    for (char c : line)
        if (c != '\r') cleaned += c;
    std::vector<std::string> cells(1);
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        std::size_t after = 0;
        if (cleaned[i] == ',') {
            for (std::size_t j = i + 1; j < cleaned.size(); ++j) after += cleaned[j] == '\'';
            if (after % 2 == 0) {
                cells.emplace_back();
                continue;
            }
        }
        if (cleaned[i] != '\'') cells.back() += cleaned[i];
    }
    return cells;
}

void CompareWithReference(std::string_view text) {
    pelloria::TableParser parser(text);
    std::size_t start = 0;
    int line = 1;
    while (parser.Next()) {
        // Find the raw line the parser is on to compare with the reference.
        while (line < parser.LineNumber()) {
            start = text.find('\n', start) + 1;
            ++line;
        }
        const std::size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (parser.IsTooLong() != (raw.size() > pelloria::TableParser::kMaxLineLength)) std::abort();
        if (parser.IsTooLong() || raw.size() > 512) continue;  // the reference is quadratic
        const auto expected = Reference(raw);
        const auto cells = parser.Cells();
        if (cells.size() != expected.size()) std::abort();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != expected[i]) std::abort();
    }
}

// The text of every string in a row: what a valid table holds is UTF-8 without NUL bytes, which
// the dump's strict mode and a plain search tell independently of the loader.
void CheckValidRow(const nlohmann::ordered_json& row) {
    try {
        (void)row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        std::abort();
    }
    for (const auto& [field, value] : row.items())
        if (value.is_string() && value.get_ref<const std::string&>().find('\0') != std::string::npos) std::abort();
}

void CheckVerdict(const pelloria::TableInfo& table, const pelloria::LoadResult& result, std::string_view text) {
    if (result.rows != table.size()) std::abort();
    if ((result.FirstProblem() == nullptr) != result.Valid()) std::abort();
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    auto inText = [&](const pelloria::TableError& e) { return e.line >= 0 && e.line <= lines && !e.cause.empty(); };
    if (result.error && (!inText(*result.error) || result.error->line == 0)) std::abort();
    for (const auto& f : result.faults)
        if (!inText(f)) std::abort();
    for (int i = 0; i < table.size(); ++i) {
        // Cells need not be UTF-8: the dump must not throw on them.
        const nlohmann::ordered_json row = table.rowJson(i);
        (void)row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (result.Valid()) CheckValidRow(row);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        // Above every level: the loader's messages about broken inputs would drown the fuzzer's.
        pelloria::Log::SetMinimumLevel(static_cast<pelloria::LogLevel>(static_cast<int>(pelloria::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    const auto tables = pelloria::AllTables();
    for (const pelloria::TableInfo& t : tables) (void)t.load("");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    while (from < input.size()) {
        std::size_t to = input.find('\x1e', from);
        if (to == std::string_view::npos) to = input.size();
        const std::string_view section = input.substr(from, to - from);
        from = to + 1;
        if (section.empty()) continue;
        const pelloria::TableInfo& table = tables[static_cast<unsigned char>(section[0]) % tables.size()];
        const std::string_view text = section.substr(1);
        CompareWithReference(text);
        CheckVerdict(table, table.load(text), text);
    }
    for (const pelloria::TableError& e : pelloria::CheckTableReferences())
        if (e.line <= 0 || e.cause.empty() || !pelloria::FindTable(e.table)) std::abort();
    return 0;
}
