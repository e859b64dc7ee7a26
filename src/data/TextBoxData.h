#pragma once
// A speech or caption box that can be placed in a scene.
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace pelloria {

class TextBoxData : public TableRow<TextBoxData> {
public:
    static constexpr std::string_view kTableName = "TextBoxData";
    static std::span<const ColumnDef<TextBoxData>> Columns();
    int Key() const { return typeId; }

    int TypeId() const { return typeId; }
    // Sprite in "BackgroundObjects".
    const std::string& ResourcePath() const { return resourcePath; }
    // Sprite in "CharacterIcons".
    const std::string& IconPath() const { return iconPath; }

private:
    int typeId = 0;
    std::string resourcePath;
    std::string iconPath;
};

}  // namespace pelloria
