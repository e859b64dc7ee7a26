#include "data/NpcCostumeData.h"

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

}  // namespace pelloria
