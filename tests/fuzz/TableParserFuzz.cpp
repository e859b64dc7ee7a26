// libFuzzer target for the table text format and the loader (scripts/fuzz-tables).
// Every input is loaded into one of the thirteen tables (chosen by its first byte), and each line
// is split both by the game's parser and by a plain forward reference of the format's rules; any
// difference, crash or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableParser.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pelloria::Log::SetMinimumLevel(pelloria::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    pelloria::TableParser parser(text);
    std::size_t start = 0;
    while (parser.Next()) {
        // Find the raw line the parser is on to compare with the reference.
        int line = 1;
        start = 0;
        while (line < parser.LineNumber()) {
            start = text.find('\n', start) + 1;
            ++line;
        }
        const std::size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (raw.size() > 512) continue;  // the reference is quadratic
        const auto expected = Reference(raw);
        const auto cells = parser.Cells();
        if (cells.size() != expected.size()) std::abort();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != expected[i]) std::abort();
    }

    const auto tables = pelloria::AllTables();
    const pelloria::TableInfo& table = tables[data[0] % tables.size()];
    pelloria::Log::StartCapture();
    const pelloria::LoadResult result = table.load(text);
    pelloria::Log::StopCapture();
    if (result.rows != table.size()) std::abort();
    // Cells need not be UTF-8: the dump must not throw on them.
    for (int i = 0; i < table.size(); ++i)
        (void)table.rowJson(i).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
