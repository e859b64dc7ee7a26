/*
 * Binds the columns of the episode table to the row fields and checks the rows and the chain
 * between them. CheckRow covers what one row can show: its id, the order of its score levels and
 * its content name. CheckTable follows each NextId to make sure it names an existing episode.
 */
#include "data/StoryQuestData.h"

#include <unordered_set>

namespace pelloria {

std::span<const ColumnDef<StoryQuestData>> StoryQuestData::Columns() {
    static const ColumnDef<StoryQuestData> columns[] = {
        Column<&StoryQuestData::typeId>("TypeId"),
        Column<&StoryQuestData::chapter>("Chapter"),
        Column<&StoryQuestData::episode>("Episode"),
        Column<&StoryQuestData::nextId>("NextId"),
        Column<&StoryQuestData::requireStyle1>("RequireStyle1"),
        Column<&StoryQuestData::requireStyle2>("RequireStyle2"),
        Column<&StoryQuestData::requireStyle3>("RequireStyle3"),
        Column<&StoryQuestData::requireColor>("RequireColor"),
        Column<&StoryQuestData::scoreLevel1>("ScoreLevel1"),
        Column<&StoryQuestData::scoreLevel2>("ScoreLevel2"),
        Column<&StoryQuestData::rewardTypeId1>("RewardTypeId1"),
        Column<&StoryQuestData::rewardTypeId2>("RewardTypeId2"),
        Column<&StoryQuestData::resourceName>("ResourceName"),
    };
    return columns;
}

// Chapter 2, episode 3 must have id 203.
void StoryQuestData::CheckRow(const StoryQuestData& q, TableFaults& faults) {
    // In 64 bits: a cell may hold any int, and the sum must not overflow.
    if (q.typeId != 100LL * q.chapter + q.episode)
        faults.Add("TypeId", "id " + std::to_string(q.typeId) + " is not chapter x 100 + episode (" +
                                 std::to_string(q.chapter) + ", " + std::to_string(q.episode) + ")");
    // Both comparisons are strict, so levels 50 and 50 are reported just like 0 and 50. Either way
    // the fault is filed under ScoreLevel1, with both values in the text.
    if (q.scoreLevel1 <= 0 || q.scoreLevel2 <= q.scoreLevel1)
        faults.Add("ScoreLevel1", "score levels must satisfy 0 < ScoreLevel1 < ScoreLevel2 (" +
                                      std::to_string(q.scoreLevel1) + ", " + std::to_string(q.scoreLevel2) + ")");
    if (q.resourceName.empty()) faults.Add("ResourceName", "no ResourceName: the episode has nothing to play");
}

void StoryQuestData::CheckTable(std::span<const StoryQuestData> rows, TableFaults& faults) {
    // Clearing an episode unlocks its next one; the last one names itself.
    std::unordered_set<int> ids;
    // All ids are gathered before any NextId is tested, because an episode usually points to a row
    // further down. A last episode that names itself passes, since its own id is in the set.
    for (const StoryQuestData& q : rows) ids.insert(q.typeId);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!ids.count(rows[i].nextId))
            faults.AddAt(i, "NextId", "NextId " + std::to_string(rows[i].nextId) + " is no episode");
}

}  // namespace pelloria
