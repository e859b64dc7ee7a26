#pragma once
// A background picture or an item placed on one (object, letter, pet, mark).
#include <span>
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class BackgroundData : public TableRow<BackgroundData> {
public:
    static constexpr std::string_view kTableName = "BackgroundData";
    static std::span<const ColumnDef<BackgroundData>> Columns();
    int Key() const { return typeId; }

    int TypeId() const { return typeId; }
    pelloria::BackgroundType BackgroundType() const { return backgroundType; }
    int RequireCookie() const { return requireCookie; }
    // Sprite in "BackgroundImages" for pictures, in "BackgroundObjects" for placeable items.
    const std::string& ResourcePath() const { return resourcePath; }
    // Sprite in "BackgroundIcons".
    const std::string& IconPath() const { return iconPath; }

private:
    int typeId = 0;
    pelloria::BackgroundType backgroundType = pelloria::BackgroundType::BackgroundImage;
    int requireCookie = 0;
    std::string resourcePath;
    std::string iconPath;
};

}  // namespace pelloria
