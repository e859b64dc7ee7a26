#include "data/NpcFacialData.h"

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

}  // namespace pelloria
