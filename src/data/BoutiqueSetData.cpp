/*
 * Names the table columns of a boutique set and the private field each one fills, colours as well
 * as plain ids.
 */
#include "data/BoutiqueSetData.h"

namespace pelloria {

std::span<const ColumnDef<BoutiqueSetData>> BoutiqueSetData::Columns() {
    // Static because the returned span only points at the array and does not own it.
    static const ColumnDef<BoutiqueSetData> columns[] = {
        Column<&BoutiqueSetData::setIndex>("SetIndex"),
        Column<&BoutiqueSetData::browColor>("BrowColor"),
        Column<&BoutiqueSetData::skinColor>("SkinColor"),
        Column<&BoutiqueSetData::hairColor1>("HairColor1"),
        Column<&BoutiqueSetData::hairColor2>("HairColor2"),
        Column<&BoutiqueSetData::eyeItemId>("EyeItemId"),
        Column<&BoutiqueSetData::eyeColorVariationId>("EyeColorVariationId"),
        Column<&BoutiqueSetData::browItemId>("BrowItemId"),
        Column<&BoutiqueSetData::mouthItemId>("MouthItemId"),
    };
    return columns;
}

}  // namespace pelloria
