/*
 * Declares the row type for dialogue lines. The id and the separate chapter, episode and index
 * fields say the same thing twice, and CheckRow reports rows where they disagree. Texts are held
 * as locale keys, not as the words shown.
 */
#pragma once
// One dialogue line of an episode. Keyed 10000 x chapter + 100 x episode + line (lines from 1).
#include <span>
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class StoryLinesData : public TableRow<StoryLinesData> {
public:
    static constexpr std::string_view kTableName = "StoryLinesData";
    static std::span<const ColumnDef<StoryLinesData>> Columns();
    int Key() const { return typeId; }
    static void CheckRow(const StoryLinesData& row, TableFaults& faults);
    // Takes all rows at once because a gap between lines cannot be seen from a single row.
    static void CheckTable(std::span<const StoryLinesData> rows, TableFaults& faults);

    int TypeId() const { return typeId; }
    int Chapter() const { return chapter; }
    int Episode() const { return episode; }
    int Index() const { return index; }
    pelloria::NpcType NpcTypeName() const { return npcTypeName; }
    // Separate from NpcTypeName, so the two may name different characters; both start at None.
    pelloria::NpcType NpcTypeActor() const { return npcTypeActor; }
    // Empty = no speaker name.
    const std::string& NpcNameLocaleKey() const { return npcNameLocaleKey; }
    // CheckRow reports an empty key here, unlike the speaker name's key above.
    const std::string& LineLocaleKey() const { return lineLocaleKey; }

private:
    int typeId = 0;
    int chapter = 0;
    int episode = 0;
    int index = 0;
    pelloria::NpcType npcTypeName = pelloria::NpcType::None;
    pelloria::NpcType npcTypeActor = pelloria::NpcType::None;
    std::string npcNameLocaleKey;
    std::string lineLocaleKey;
};

}  // namespace pelloria
