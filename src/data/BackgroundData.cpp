/*
 * Ties each BackgroundData field to the name of its table column, in a static array so that the
 * returned span stays valid after the call.
 */
#include "data/BackgroundData.h"

namespace pelloria {

std::span<const ColumnDef<BackgroundData>> BackgroundData::Columns() {
    static const ColumnDef<BackgroundData> columns[] = {
        Column<&BackgroundData::typeId>("TypeId"),
        Column<&BackgroundData::backgroundType>("BackgroundType"),
        Column<&BackgroundData::requireCookie>("RequireCookie"),
        Column<&BackgroundData::resourcePath>("ResourcePath"),
        Column<&BackgroundData::iconPath>("IconPath"),
    };
    return columns;
}

}  // namespace pelloria
