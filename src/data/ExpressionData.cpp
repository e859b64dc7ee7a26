/*
 * Binds the three columns of an expression row to its private fields, in a static array that
 * outlives the returned span.
 */
#include "data/ExpressionData.h"

namespace pelloria {

std::span<const ColumnDef<ExpressionData>> ExpressionData::Columns() {
    static const ColumnDef<ExpressionData> columns[] = {
        Column<&ExpressionData::typeId>("TypeId"),
        Column<&ExpressionData::resourcePath>("ResourcePath"),
        Column<&ExpressionData::iconPath>("IconPath"),
    };
    return columns;
}

}  // namespace pelloria
