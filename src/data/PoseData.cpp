/*
 * Binds the three columns of the pose table to the row fields; PoseData declares no checks of its
 * own.
 */
#include "data/PoseData.h"

namespace pelloria {

std::span<const ColumnDef<PoseData>> PoseData::Columns() {
    static const ColumnDef<PoseData> columns[] = {
        Column<&PoseData::typeId>("TypeId"),
        Column<&PoseData::animationName>("AnimationName"),
        Column<&PoseData::iconPath>("IconPath"),
    };
    return columns;
}

}  // namespace pelloria
