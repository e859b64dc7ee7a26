/*
 * Binds the columns of the dialogue table to the row fields and checks the numbering that episodes
 * rely on. CheckRow tests that a row's id agrees with its own chapter, episode and line number,
 * while CheckTable groups rows by episode and tests that the lines run 1, 2, 3 without gaps.
 */
#include "data/StoryLinesData.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace pelloria {

std::span<const ColumnDef<StoryLinesData>> StoryLinesData::Columns() {
    static const ColumnDef<StoryLinesData> columns[] = {
        Column<&StoryLinesData::typeId>("TypeId"),
        Column<&StoryLinesData::chapter>("Chapter"),
        Column<&StoryLinesData::episode>("Episode"),
        Column<&StoryLinesData::index>("Index"),
        Column<&StoryLinesData::npcTypeName>("NpcTypeName"),
        Column<&StoryLinesData::npcTypeActor>("NpcTypeActor"),
        Column<&StoryLinesData::npcNameLocaleKey>("NpcNameLocaleKey"),
        Column<&StoryLinesData::lineLocaleKey>("LineLocaleKey"),
    };
    return columns;
}

void StoryLinesData::CheckRow(const StoryLinesData& l, TableFaults& faults) {
    if (l.typeId % 100 == 0) faults.Add("TypeId", "line " + std::to_string(l.typeId) + ": line numbers count from 1");
    // In 64 bits: a cell may hold any int, and the sum must not overflow.
    if (10000LL * l.chapter + 100LL * l.episode + l.index != l.typeId)
        faults.Add("TypeId", "Chapter, Episode and Index (" + std::to_string(l.chapter) + ", " + std::to_string(l.episode) +
                                 ", " + std::to_string(l.index) + ") do not make the id " + std::to_string(l.typeId));
    if (l.lineLocaleKey.empty()) faults.Add("LineLocaleKey", "no LineLocaleKey: the line would show no text");
}

void StoryLinesData::CheckTable(std::span<const StoryLinesData> rows, TableFaults& faults) {
    // An episode shows its cuts by counting keys up from its base: a gap ends it early.
    std::map<int, std::vector<std::pair<int, std::size_t>>> byEpisode;  // base -> (line number, row)
    for (std::size_t i = 0; i < rows.size(); ++i) byEpisode[rows[i].typeId / 100 * 100].push_back({rows[i].typeId % 100, i});
    for (auto& [base, numbers] : byEpisode) {
        // Rows may stand in any order in the table. Pairs sort by line number first, so duplicates
        // end up next to each other.
        std::sort(numbers.begin(), numbers.end());
        int expected = 1;
        for (auto [number, row] : numbers) {
            if (number == 0) continue;
            if (number != expected) {
                faults.AddAt(row, "TypeId",
                             "episode base " + std::to_string(base) + ": line " + std::to_string(number) + " follows line " +
                                 std::to_string(expected - 1) + "; line numbers must be consecutive from 1");
                // After the first break the later numbers would mostly be off as well, so each
                // episode reports one fault at most.
                break;
            }
            ++expected;
        }
    }
}

}  // namespace pelloria
