#pragma once
// A facial expression: an attachment shown in the skeleton slot "expression" instead of the eyes.
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace pelloria {

class ExpressionData : public TableRow<ExpressionData> {
public:
    static constexpr std::string_view kTableName = "ExpressionData";
    static std::span<const ColumnDef<ExpressionData>> Columns();
    int Key() const { return typeId; }

    // 0 is reserved for the character's own eyes.
    int TypeId() const { return typeId; }
    const std::string& ResourcePath() const { return resourcePath; }
    // Sprite in "CharacterIcons".
    const std::string& IconPath() const { return iconPath; }

private:
    int typeId = 0;
    std::string resourcePath;
    std::string iconPath;
};

}  // namespace pelloria
