/*
 * Ties each cell of a text box row to its field by position, with the key column first.
 */
#include "data/TextBoxData.h"

namespace pelloria {

std::span<const ColumnDef<TextBoxData>> TextBoxData::Columns() {
    static const ColumnDef<TextBoxData> columns[] = {
        Column<&TextBoxData::typeId>("TypeId"),
        Column<&TextBoxData::resourcePath>("ResourcePath"),
        Column<&TextBoxData::iconPath>("IconPath"),
    };
    return columns;
}

}  // namespace pelloria
