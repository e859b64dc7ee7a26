#pragma once
// A body pose: a skeleton animation played once on track 0.
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace pelloria {

class PoseData : public TableRow<PoseData> {
public:
    static constexpr std::string_view kTableName = "PoseData";
    static std::span<const ColumnDef<PoseData>> Columns();
    int Key() const { return typeId; }

    // 0 is reserved for no pose.
    int TypeId() const { return typeId; }
    const std::string& AnimationName() const { return animationName; }
    // Sprite in "CharacterIcons".
    const std::string& IconPath() const { return iconPath; }

private:
    int typeId = 0;
    std::string animationName;
    std::string iconPath;
};

}  // namespace pelloria
