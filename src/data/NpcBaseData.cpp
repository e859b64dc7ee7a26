#include "data/NpcBaseData.h"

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

}  // namespace pelloria
