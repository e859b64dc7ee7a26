#pragma once
// One generic loader for the thirteen tables: every row class describes its columns once (name,
// kind, field) and inherits LoadData/Find/At/Size from TableRow. Rows are kept in file order; the
// key column is always column 0. A malformed row stops its table at that row, earlier rows stay.
// The same load validates the table: the rules of its row class (CheckRow, CheckTable) and colour
// cells that do not parse leave the rows in place but fail the table. This is the one validation
// of a table's cells and rows: the game refuses to start on a table that fails it, and the data
// checker reports it by loading.
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Color.h"
#include "data/Enums.h"
#include "data/TableParser.h"
#include "platform/core/Log.h"

namespace pelloria {

// A problem found while loading a table. `column` is the 0-based cell index (-1 for the whole line).
struct TableError {
    std::string table;
    int line = 0;
    int column = -1;
    std::string field;
    std::string cause;

    // "PartsData line 12, column 3 (StyleGrade1): ..."; "PartsData: ..." for the whole table (line 0).
    std::string Message() const;
};

struct LoadResult {
    std::string table;
    int rows = 0;                       // rows kept
    std::optional<TableError> error;    // the row that stopped the table, if any
    std::vector<TableError> faults;     // rows kept that break a rule of the table, in the order found
    std::vector<TableError> warnings;   // rows kept despite extra cells (the data tools count them as errors)

    // No row stopped the table.
    bool Ok() const { return !error.has_value(); }
    // The table passes the validation: no row stopped it and no rule is broken.
    bool Valid() const { return Ok() && faults.empty(); }
    // What a refusal of the table names: the problem on its earliest line (the whole table counts
    // as line 0); null when the table is valid.
    const TableError* FirstProblem() const;
};

enum class CellKind { Int, Float, Bool, Enum, String, Color };

// A colour cell: the text as written (hex digits without "#") and its value when it parses.
struct ColorCell {
    std::string text;
    std::optional<Color> value;
};

template <class Row>
struct ColumnDef {
    std::string_view name;
    CellKind kind;
    const EnumDescriptor* enumType;  // for CellKind::Enum
    bool (*parse)(Row& row, std::string_view cell, std::string& cause);
    void (*toJson)(const Row& row, nlohmann::ordered_json& out);
    const ColorCell* (*color)(const Row& row) = nullptr;  // for CellKind::Color
    bool colorMayBeEmpty = false;  // an empty colour cell leaves its colour unset, and is no fault
};

// A cell as a message quotes it: in double quotes, cut after 40 characters, line feeds shown as \n.
std::string QuoteForMessage(std::string_view cell);

template <class Row>
class Table;

// Where the rules of a table put what they find. A fault leaves its row in place (the game copes
// with the row, as with a colour that does not parse) but fails the table, so the game does not
// start on it and the data checker lists every fault.
class TableFaults {
public:
    // Row rules: a fault of the row being checked, in the column of that name ("" for the whole row).
    void Add(std::string_view column, std::string cause);
    // Table rules: a fault of the row at that position (0-based, file order).
    void AddAt(std::size_t rowIndex, std::string_view column, std::string cause);
    // Table rules: a fault of the whole table, such as a row it must hold.
    void AddToTable(std::string cause);

private:
    template <class Row>
    friend class Table;
    TableFaults(std::string_view table, std::vector<std::string_view> columns, std::vector<TableError>& out)
        : table_(table), columns_(std::move(columns)), out_(out) {}
    void Push(int line, std::string_view column, std::string cause);

    std::string_view table_;
    std::vector<std::string_view> columns_;
    std::vector<TableError>& out_;
    int line_ = 0;           // the row being checked
    std::span<const int> lines_;  // every row's line, for table rules
};

namespace detail {

template <auto Member>
struct MemberOf;
template <class R, class T, T R::*M>
struct MemberOf<M> {
    using Row = R;
    using Type = T;
};

template <class E>
struct IsTableEnum : std::is_enum<E> {};

// The double that prints as the float's shortest form (1.2f as 1.2, not 1.2000000476837158).
double FloatForJson(float value);

template <auto M>
bool ParseInto(typename MemberOf<M>::Row& row, std::string_view cell, std::string& cause) {
    using T = typename MemberOf<M>::Type;
    if constexpr (std::is_same_v<T, int>) {
        if (ParseIntCell(cell, row.*M)) return true;
        cause = QuoteForMessage(cell) + " is not an integer";
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        if (ParseFloatCell(cell, row.*M)) return true;
        cause = QuoteForMessage(cell) + " is not a number";
        return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (ParseBoolCell(cell, row.*M)) return true;
        cause = QuoteForMessage(cell) + " is not a flag (a decimal integer, 0 = false)";
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        (row.*M).assign(cell);
        return true;
    } else if constexpr (std::is_same_v<T, ColorCell>) {
        (row.*M).text.assign(cell);
        (row.*M).value = ParseTableColor(cell);
        return true;
    } else {
        static_assert(std::is_enum_v<T>, "unsupported column type");
        const EnumDescriptor& e = DescribeEnum<T>();
        if (auto v = e.Parse(cell)) {
            row.*M = static_cast<T>(*v);
            return true;
        }
        cause = QuoteForMessage(cell) + " is not a member of " + std::string(e.typeName);
        return false;
    }
}

// A cell that converts, then passes the column's own rule.
template <auto M, auto Check>
bool ParseChecked(typename MemberOf<M>::Row& row, std::string_view cell, std::string& cause) {
    return ParseInto<M>(row, cell, cause) && Check(row.*M, cause);
}

template <auto M>
const ColorCell* ColorOf(const typename MemberOf<M>::Row& row) {
    return &(row.*M);
}

template <auto M>
void FieldToJson(const typename MemberOf<M>::Row& row, nlohmann::ordered_json& out) {
    using T = typename MemberOf<M>::Type;
    if constexpr (std::is_same_v<T, ColorCell>) {
        out = (row.*M).text;
    } else if constexpr (std::is_enum_v<T>) {
        out = std::string(EnumName(row.*M));
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatForJson(row.*M);
    } else {
        out = row.*M;
    }
}

}  // namespace detail

// Describes one column by its field: Column<&PartsData::typeId>("TypeId"). The kind follows from
// the field's type (int, float, bool, std::string, ColorCell, or an enumeration).
template <auto M>
ColumnDef<typename detail::MemberOf<M>::Row> Column(std::string_view name) {
    using T = typename detail::MemberOf<M>::Type;
    CellKind kind = CellKind::String;
    const EnumDescriptor* enumType = nullptr;
    const ColorCell* (*color)(const typename detail::MemberOf<M>::Row&) = nullptr;
    if constexpr (std::is_same_v<T, int>) kind = CellKind::Int;
    else if constexpr (std::is_same_v<T, float>) kind = CellKind::Float;
    else if constexpr (std::is_same_v<T, bool>) kind = CellKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) kind = CellKind::String;
    else if constexpr (std::is_same_v<T, ColorCell>) {
        kind = CellKind::Color;
        color = &detail::ColorOf<M>;
    } else {
        kind = CellKind::Enum;
        enumType = &DescribeEnum<T>();
    }
    return {name, kind, enumType, &detail::ParseInto<M>, &detail::FieldToJson<M>, color};
}

// A column whose value must also keep a rule of its own (a name from a fixed list):
// Column<&MissionData::scriptName, &NamesAMissionKind>("ScriptName"), where the rule is
// bool (const T& value, std::string& cause). A value that breaks it stops the table at its row like
// a cell that does not convert, with the rule's cause.
template <auto M, auto Check>
ColumnDef<typename detail::MemberOf<M>::Row> Column(std::string_view name) {
    ColumnDef<typename detail::MemberOf<M>::Row> column = Column<M>(name);
    column.parse = &detail::ParseChecked<M, Check>;
    return column;
}

// A colour column whose cell may be left empty: the colour stays unset, as a variation's unused
// channels do. Any other colour column must hold a colour.
template <class Row>
ColumnDef<Row> EmptyColorAllowed(ColumnDef<Row> column) {
    column.colorMayBeEmpty = true;
    return column;
}

// Rows of one table in file order with an index by key.
template <class Row>
class Table {
public:
    LoadResult Load(std::string_view tableName, std::span<const ColumnDef<Row>> columns, std::string_view text);

    const Row* Find(int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    std::span<const Row> Rows() const { return rows_; }
    // 1-based line of the text each row came from, in row order.
    std::span<const int> Lines() const { return lines_; }

private:
    std::vector<Row> rows_;
    std::vector<int> lines_;
    std::unordered_map<int, std::size_t> index_;
};

// Base of every row class (CRTP). Derived provides:
//   static constexpr std::string_view kTableName;
//   static std::span<const ColumnDef<Derived>> Columns();
//   int Key() const;   (the value of column 0)
// and, when its table has rules of its own beyond the kinds of its cells:
//   static void CheckRow(const Derived& row, TableFaults& faults);     (each row that converted)
//   static void CheckTable(std::span<const Derived> rows, TableFaults& faults);   (all rows)
template <class Derived>
class TableRow {
public:
    // Replaces the table with the rows parsed from rawData. Problems are logged and returned.
    static LoadResult LoadData(std::string_view rawData) {
        return Storage().Load(Derived::kTableName, Derived::Columns(), rawData);
    }
    // The row of that key, or null when the table has none.
    static const Derived* Find(int key) { return Storage().Find(key); }
    // The row at position index (0-based) in file order; index must lie in 0 .. Size() - 1.
    static const Derived& At(int index) {
        auto rows = Storage().Rows();
        assert(index >= 0 && static_cast<std::size_t>(index) < rows.size() && "table row index out of range");
        if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
            static const Derived empty{};
            return empty;
        }
        return rows[static_cast<std::size_t>(index)];
    }
    static int Size() { return static_cast<int>(Storage().Rows().size()); }
    // All rows in file order.
    static std::span<const Derived> All() { return Storage().Rows(); }
    // The line of the table text the row at index came from (for messages), 0 when out of range.
    static int LineAt(int index) {
        auto lines = Storage().Lines();
        return index >= 0 && static_cast<std::size_t>(index) < lines.size() ? lines[static_cast<std::size_t>(index)] : 0;
    }

    // The row as a JSON object, field names as keys, enumerations as member names.
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& c : Derived::Columns()) c.toJson(static_cast<const Derived&>(*this), out[std::string(c.name)]);
        return out;
    }

private:
    static Table<Derived>& Storage() {
        static Table<Derived> table;
        return table;
    }
};

template <class Row>
LoadResult Table<Row>::Load(std::string_view tableName, std::span<const ColumnDef<Row>> columns,
                            std::string_view text) {
    rows_.clear();
    lines_.clear();
    index_.clear();
    LoadResult result;
    result.table = std::string(tableName);
    auto fail = [&](int line, int column, std::string cause) {
        TableError e{result.table, line, column,
                     column >= 0 && static_cast<std::size_t>(column) < columns.size() ? std::string(columns[column].name) : "",
                     std::move(cause)};
        Log::Error(e.Message());
        result.error = std::move(e);
    };
    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const auto& c : columns) names.push_back(c.name);
    TableFaults faults(result.table, std::move(names), result.faults);
    TableParser parser(text);
    std::string cause;
    while (parser.Next()) {
        const int line = parser.LineNumber();
        if (parser.IsTooLong()) {
            fail(line, -1,
                 "the line is longer than " + std::to_string(TableParser::kMaxLineLength) +
                     " bytes, more than any row can be (a damaged file, or no table at all)");
            break;
        }
        if (parser.IsOnlyCarriageReturns()) {
            fail(line, -1, "the line holds only a carriage return");
            break;
        }
        auto cells = parser.Cells();
        bool ok = true;
        for (std::size_t c = 0; c < cells.size() && ok && !parser.IsPlainAscii(); ++c) {
            if (const std::string_view fault = CellTextFault(cells[c]); !fault.empty()) {
                fail(line, static_cast<int>(c), std::string(fault));
                ok = false;
            }
        }
        if (!ok) break;
        if (cells.size() < columns.size()) {
            fail(line, static_cast<int>(cells.size()),
                 "missing cell: " + std::to_string(columns.size()) + " cells expected, " + std::to_string(cells.size()) +
                     " found");
            break;
        }
        Row row{};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!columns[c].parse(row, cells[c], cause)) {
                fail(line, static_cast<int>(c), cause);
                ok = false;
                break;
            }
        }
        if (!ok) break;
        const int key = row.Key();
        if (auto [it, inserted] = index_.emplace(key, rows_.size()); !inserted) {
            fail(line, 0, "duplicate key " + std::to_string(key));
            break;
        }
        faults.line_ = line;
        for (const auto& c : columns) {
            const ColorCell* color = c.color ? c.color(row) : nullptr;
            if (color && !color->value && !(c.colorMayBeEmpty && color->text.empty()))
                faults.Add(c.name, std::string(c.name) + " " + QuoteForMessage(color->text) +
                                       " is no hexadecimal colour (RRGGBB or RRGGBBAA)");
        }
        if constexpr (requires { Row::CheckRow(row, faults); }) Row::CheckRow(row, faults);
        if (cells.size() > columns.size()) {
            TableError w{result.table, line, static_cast<int>(columns.size()), "",
                         std::to_string(cells.size()) + " cells, " + std::to_string(columns.size()) +
                             " expected (an unquoted comma in a text?); the extra cells are ignored"};
            Log::Warning(w.Message());
            result.warnings.push_back(std::move(w));
        }
        rows_.push_back(std::move(row));
        lines_.push_back(line);
    }
    // A table that stopped early lacks rows its rules would look for: its error says enough.
    if constexpr (requires(std::span<const Row> rows) { Row::CheckTable(rows, faults); }) {
        if (result.Ok()) {
            faults.lines_ = lines_;
            Row::CheckTable(std::span<const Row>(rows_), faults);
        }
    }
    // One line is enough to tell a broken table; the checker lists every fault.
    if (!result.faults.empty()) {
        Log::Error(result.faults.front().Message());
        if (result.faults.size() > 1)
            Log::Error(result.table + ": " + std::to_string(result.faults.size() - 1) + " more fault(s) of its rules");
    }
    result.rows = static_cast<int>(rows_.size());
    return result;
}

}  // namespace pelloria
