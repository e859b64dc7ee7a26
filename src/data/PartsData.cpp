#include "data/PartsData.h"

namespace pelloria {

std::span<const ColumnDef<PartsData>> PartsData::Columns() {
    static const ColumnDef<PartsData> columns[] = {
        Column<&PartsData::typeId>("TypeId"),
        Column<&PartsData::partsSubType>("PartsSubType"),
        Column<&PartsData::faceDecoType>("FaceDecoType"),
        Column<&PartsData::styleGrade1>("StyleGrade1"),
        Column<&PartsData::styleGrade2>("StyleGrade2"),
        Column<&PartsData::styleGrade3>("StyleGrade3"),
        Column<&PartsData::styleGrade4>("StyleGrade4"),
        Column<&PartsData::styleGrade5>("StyleGrade5"),
        Column<&PartsData::styleType1>("StyleType1"),
        Column<&PartsData::styleType2>("StyleType2"),
        Column<&PartsData::styleType3>("StyleType3"),
        Column<&PartsData::styleType4>("StyleType4"),
        Column<&PartsData::styleType5>("StyleType5"),
        Column<&PartsData::colorProperty>("ColorProperty"),
        Column<&PartsData::isUseMultiply>("IsUseMultiply"),
        Column<&PartsData::isUsePalette>("IsUsePalette"),
        Column<&PartsData::isReward>("IsReward"),
        Column<&PartsData::isNpc>("IsNpc"),
        Column<&PartsData::npcType>("NpcType"),
        Column<&PartsData::requireCookie>("RequireCookie"),
        Column<&PartsData::boutiqueIndex>("BoutiqueIndex"),
        Column<&PartsData::setIndex>("SetIndex"),
        Column<&PartsData::slotName>("SlotName"),
        Column<&PartsData::resourcePath>("ResourcePath"),
        Column<&PartsData::iconPath>("IconPath"),
    };
    return columns;
}

pelloria::StyleType PartsData::StyleTypeAt(int n) const {
    switch (n) {
        case 0: return styleType1;
        case 1: return styleType2;
        case 2: return styleType3;
        case 3: return styleType4;
        case 4: return styleType5;
        default: return pelloria::StyleType::None;
    }
}

pelloria::StyleGrade PartsData::StyleGradeAt(int n) const {
    switch (n) {
        case 0: return styleGrade1;
        case 1: return styleGrade2;
        case 2: return styleGrade3;
        case 3: return styleGrade4;
        case 4: return styleGrade5;
        default: return pelloria::StyleGrade::B;
    }
}

}  // namespace pelloria
