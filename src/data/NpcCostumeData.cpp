/*
 * Binds the costume table's columns to the row fields and checks over the whole table that the
 * Player starts out dressed.
 */
#include "data/NpcCostumeData.h"

#include <algorithm>

namespace pelloria {

std::span<const ColumnDef<NpcCostumeData>> NpcCostumeData::Columns() {
    static const ColumnDef<NpcCostumeData> columns[] = {
        Column<&NpcCostumeData::typeId>("TypeId"),
        Column<&NpcCostumeData::npcType>("NpcType"),
        Column<&NpcCostumeData::partsId>("PartsId"),
        Column<&NpcCostumeData::defaultEquip>("DefaultEquip"),
    };
    return columns;
}

// One row that is both Player and DefaultEquip is enough. none_of is true for an empty range, so
// an empty table reports this fault too.
void NpcCostumeData::CheckTable(std::span<const NpcCostumeData> rows, TableFaults& faults) {
    if (std::none_of(rows.begin(), rows.end(),
                     [](const NpcCostumeData& c) { return c.npcType == pelloria::NpcType::Player && c.defaultEquip; }))
        faults.AddToTable("no Player costume has DefaultEquip: the heroine would start with nothing on");
}

}  // namespace pelloria
