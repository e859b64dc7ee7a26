/*
 * Maps the NPC base table's columns to fields and states the rules its rows must keep. CheckRow
 * looks at one row by itself, while CheckTable looks for a row that has to exist, which no single
 * row can show. Both report through TableFaults and change no data.
 */
#include "data/NpcBaseData.h"

#include <algorithm>

#include "data/GameConst.h"

namespace pelloria {

std::span<const ColumnDef<NpcBaseData>> NpcBaseData::Columns() {
    static const ColumnDef<NpcBaseData> columns[] = {
        Column<&NpcBaseData::typeId>("TypeId"),
        Column<&NpcBaseData::npcType>("NpcType"),
        Column<&NpcBaseData::skinColor>("SkinColor"),
        Column<&NpcBaseData::hairColorA>("HairColorA"),
        Column<&NpcBaseData::hairColorB>("HairColorB"),
        Column<&NpcBaseData::sizeLevel>("SizeLevel"),
        Column<&NpcBaseData::textBubblePositionX>("TextBubblePositionX"),
        Column<&NpcBaseData::textBubblePositionY>("TextBubblePositionY"),
    };
    return columns;
}

// The id and the type must carry the same number: a row for Iris needs TypeId 4.
void NpcBaseData::CheckRow(const NpcBaseData& n, TableFaults& faults) {
    // Actors look their row up by their type.
    if (n.typeId != EnumValue(n.npcType))
        faults.Add("TypeId", "id " + std::to_string(n.typeId) + " differs from the NpcType number of " +
                                 std::string(EnumName(n.npcType)));
    // Both limits are inclusive, so levels 1 to 5 pass and 0 or 6 is a fault.
    if (n.sizeLevel < GameConst::CharacterMinSizeLevel || n.sizeLevel > GameConst::CharacterMaxSizeLevel)
        faults.Add("SizeLevel", "SizeLevel " + std::to_string(n.sizeLevel) + " is outside " +
                                    std::to_string(GameConst::CharacterMinSizeLevel) + " .. " +
                                    std::to_string(GameConst::CharacterMaxSizeLevel));
}

// Looks for id 1, the number of NpcType::Player. An empty table is reported as well, since none_of
// is true for an empty range.
void NpcBaseData::CheckTable(std::span<const NpcBaseData> rows, TableFaults& faults) {
    const int player = EnumValue(pelloria::NpcType::Player);
    if (std::none_of(rows.begin(), rows.end(), [&](const NpcBaseData& n) { return n.typeId == player; }))
        faults.AddToTable("no row " + std::to_string(player) + ": the heroine's first look comes from it");
}

}  // namespace pelloria
