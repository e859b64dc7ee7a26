/*
 * Builds the messages and fault entries of the table loader. The three Add methods of TableFaults
 * differ only in the line they pass to Push, which appends to the list the loader handed over.
 */
#include "data/TableRow.h"

#include <charconv>

namespace pelloria {

std::string TableError::Message() const {
    std::string out = table;
    if (line > 0) out += " line " + std::to_string(line);
    if (column >= 0) {
        out += ", column " + std::to_string(column);
        if (!field.empty()) out += " (" + field + ")";
    }
    out += ": " + cause;
    return out;
}

const TableError* LoadResult::FirstProblem() const {
    const TableError* first = error ? &*error : nullptr;
    for (const TableError& f : faults)
        if (!first || f.line < first->line) first = &f;
    return first;
}

void TableFaults::Push(int line, std::string_view column, std::string cause) {
    int index = -1;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!column.empty() && columns_[c] == column) index = static_cast<int>(c);
    out_.push_back({std::string(table_), line, index, index >= 0 ? std::string(column) : "", std::move(cause)});
}

void TableFaults::Add(std::string_view column, std::string cause) { Push(line_, column, std::move(cause)); }

void TableFaults::AddAt(std::size_t rowIndex, std::string_view column, std::string cause) {
    Push(rowIndex < lines_.size() ? lines_[rowIndex] : 0, column, std::move(cause));
}

void TableFaults::AddToTable(std::string cause) { Push(0, "", std::move(cause)); }

std::string QuoteForMessage(std::string_view cell) {
    constexpr std::size_t kMax = 40;
    std::string out = "\"";
    // Without the cast below, UTF-8 bytes from 0x80 up would be negative where char is signed, and
    // would turn into '?'.
    for (char c : cell.substr(0, kMax)) {
        if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) out += '?';
        else out += c;
    }
    if (cell.size() > kMax) out += "...";
    out += '"';
    return out;
}

namespace detail {
double FloatForJson(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc{}) std::from_chars(buffer, end, out);
    return out;
}
}  // namespace detail

}  // namespace pelloria
