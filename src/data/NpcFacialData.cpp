/*
 * Binds the columns of the facial expression table to the row fields and checks the ids that
 * lookups depend on. CheckRow looks at one row alone and ties its id to the character and
 * expression number; CheckTable needs all rows, since it looks for one that must exist.
 */
#include "data/NpcFacialData.h"

#include <algorithm>

namespace pelloria {

std::span<const ColumnDef<NpcFacialData>> NpcFacialData::Columns() {
    static const ColumnDef<NpcFacialData> columns[] = {
        Column<&NpcFacialData::typeId>("TypeId"),
        Column<&NpcFacialData::npcType>("NpcType"),
        Column<&NpcFacialData::facialIndex>("FacialIndex"),
        Column<&NpcFacialData::browTypeId>("BrowTypeId"),
        Column<&NpcFacialData::eyeTypeId>("EyeTypeId"),
        Column<&NpcFacialData::eyeColorVariationId>("EyeColorVariationId"),
        Column<&NpcFacialData::mouthTypeId>("MouthTypeId"),
        Column<&NpcFacialData::addPartsTypeId1>("AddPartsTypeId1"),
        Column<&NpcFacialData::addPartsTypeId2>("AddPartsTypeId2"),
    };
    return columns;
}

// NpcType number 2 with FacialIndex 3 must have id 203; id 204 on that row is reported under
// TypeId.
void NpcFacialData::CheckRow(const NpcFacialData& f, TableFaults& faults) {
    // Actors look an expression up by their type and its number.
    // In 64 bits: a cell may hold any int, and the sum must not overflow.
    if (f.typeId != 100LL * EnumValue(f.npcType) + f.facialIndex)
        faults.Add("TypeId", "id " + std::to_string(f.typeId) + " is not 100 x NpcType number + FacialIndex (" +
                                 std::to_string(EnumValue(f.npcType)) + ", " + std::to_string(f.facialIndex) + ")");
}

// The search goes by id alone and accepts the row at any position; an empty table fails as well.
void NpcFacialData::CheckTable(std::span<const NpcFacialData> rows, TableFaults& faults) {
    if (std::none_of(rows.begin(), rows.end(), [](const NpcFacialData& f) { return f.typeId == kPlayerFirstFace; }))
        faults.AddToTable("no row " + std::to_string(kPlayerFirstFace) + ": the heroine's first face comes from it");
}

}  // namespace pelloria
