/*
 * Describes the colour variation table's columns, checks its rows and finds a channel's colour by
 * number. CheckRow judges a row on its own, while CheckTable counts rows per part over the whole
 * table; both add to the faults they are given. ColorText and ColorValue go through Channel, so
 * they agree on which cell a number means.
 */
#include "data/ColorVariationData.h"

#include <unordered_map>

#include "data/GameConst.h"

namespace pelloria {

std::span<const ColumnDef<ColorVariationData>> ColorVariationData::Columns() {
    // The six colour columns are wrapped because an empty cell is valid there and leaves the
    // channel unset.
    static const ColumnDef<ColorVariationData> columns[] = {
        Column<&ColorVariationData::colorVariationId>("ColorVariationId"),
        Column<&ColorVariationData::partTypeId>("PartTypeId"),
        Column<&ColorVariationData::resourceName>("ResourceName"),
        Column<&ColorVariationData::variationIndex>("VariationIndex"),
        EmptyColorAllowed(Column<&ColorVariationData::color1>("Color1")),
        EmptyColorAllowed(Column<&ColorVariationData::color2>("Color2")),
        EmptyColorAllowed(Column<&ColorVariationData::color3>("Color3")),
        EmptyColorAllowed(Column<&ColorVariationData::color4>("Color4")),
        EmptyColorAllowed(Column<&ColorVariationData::color5>("Color5")),
        EmptyColorAllowed(Column<&ColorVariationData::color6>("Color6")),
        Column<&ColorVariationData::colorProperty>("ColorProperty"),
    };
    return columns;
}

void ColorVariationData::CheckRow(const ColorVariationData& v, TableFaults& faults) {
    if (v.colorVariationId == 0) faults.Add("ColorVariationId", "id 0 stands for no variation and cannot be a row");
}

void ColorVariationData::CheckTable(std::span<const ColorVariationData> rows, TableFaults& faults) {
    // The dyeing screen has room for this many buttons per part.
    std::unordered_map<int, int> perPart;
    // Testing for equality with the limit plus one reports each part once, at its first row too
    // many: with a limit of 3, the fourth row is reported and the fifth is not.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (++perPart[rows[i].partTypeId] == GameConst::ColorVariationMaxCount + 1)
            faults.AddAt(i, "PartTypeId",
                         "part " + std::to_string(rows[i].partTypeId) + " has more than " +
                             std::to_string(GameConst::ColorVariationMaxCount) + " colour variations");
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
            // Static because a reference is returned; numbers outside 1 to 6, such as 0 or 7, end
            // here.
            static const ColorCell none{};
            return none;
        }
    }
}

const std::string& ColorVariationData::ColorText(int channel) const { return Channel(channel).text; }

std::optional<Color> ColorVariationData::ColorValue(int channel) const { return Channel(channel).value; }

}  // namespace pelloria
