#include "data/ColorVariationData.h"

namespace pelloria {

std::span<const ColumnDef<ColorVariationData>> ColorVariationData::Columns() {
    static const ColumnDef<ColorVariationData> columns[] = {
        Column<&ColorVariationData::colorVariationId>("ColorVariationId"),
        Column<&ColorVariationData::partTypeId>("PartTypeId"),
        Column<&ColorVariationData::resourceName>("ResourceName"),
        Column<&ColorVariationData::variationIndex>("VariationIndex"),
        Column<&ColorVariationData::color1>("Color1"),
        Column<&ColorVariationData::color2>("Color2"),
        Column<&ColorVariationData::color3>("Color3"),
        Column<&ColorVariationData::color4>("Color4"),
        Column<&ColorVariationData::color5>("Color5"),
        Column<&ColorVariationData::color6>("Color6"),
        Column<&ColorVariationData::colorProperty>("ColorProperty"),
    };
    return columns;
}

const ColorCell& ColorVariationData::Channel(int channel) const {
    switch (channel) {
        case 1: return color1;
        case 2: return color2;
        case 3: return color3;
        case 4: return color4;
        case 5: return color5;
        case 6: return color6;
        default: {
            static const ColorCell none{};
            return none;
        }
    }
}

const std::string& ColorVariationData::ColorText(int channel) const { return Channel(channel).text; }

std::optional<Color> ColorVariationData::ColorValue(int channel) const { return Channel(channel).value; }

}  // namespace pelloria
