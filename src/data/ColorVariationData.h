#pragma once
// A ready-made colouring of one part: six channel colours and the dominant colour.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/Color.h"
#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class ColorVariationData : public TableRow<ColorVariationData> {
public:
    static constexpr std::string_view kTableName = "ColorVariationData";
    static constexpr int kChannelCount = 6;
    static std::span<const ColumnDef<ColorVariationData>> Columns();
    int Key() const { return colorVariationId; }
    static void CheckRow(const ColorVariationData& row, TableFaults& faults);
    static void CheckTable(std::span<const ColorVariationData> rows, TableFaults& faults);

    int ColorVariationId() const { return colorVariationId; }
    int PartTypeId() const { return partTypeId; }
    const std::string& ResourceName() const { return resourceName; }
    int VariationIndex() const { return variationIndex; }
    // The colour texts as written (hex digits without "#"; empty leaves the channel unset).
    const std::string& Color1() const { return color1.text; }
    const std::string& Color2() const { return color2.text; }
    const std::string& Color3() const { return color3.text; }
    const std::string& Color4() const { return color4.text; }
    const std::string& Color5() const { return color5.text; }
    const std::string& Color6() const { return color6.text; }
    pelloria::ColorPropertyType ColorProperty() const { return colorProperty; }

    // Channel n (1 .. 6): its text, and its colour when the text parses.
    const std::string& ColorText(int channel) const;
    std::optional<Color> ColorValue(int channel) const;

private:
    const ColorCell& Channel(int channel) const;

    int colorVariationId = 0;
    int partTypeId = 0;
    std::string resourceName;
    int variationIndex = 0;
    ColorCell color1, color2, color3, color4, color5, color6;
    pelloria::ColorPropertyType colorProperty = pelloria::ColorPropertyType::None;
};

}  // namespace pelloria
