/*
 * Holds one row of the boutique set table, keyed by its set index, and gives read access to the
 * fields. Columns connects the column names with the private fields. A colour is kept in one
 * ColorCell that has both the text and the optional parsed value, so each colour has two getters
 * that read the same cell.
 */
#pragma once
// The face and colours of the mannequin that presents one boutique outfit set.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/Color.h"
#include "data/TableRow.h"

namespace pelloria {

class BoutiqueSetData : public TableRow<BoutiqueSetData> {
public:
    static constexpr std::string_view kTableName = "BoutiqueSetData";
    static std::span<const ColumnDef<BoutiqueSetData>> Columns();
    int Key() const { return setIndex; }

    int SetIndex() const { return setIndex; }
    // The text getters return references into the row, so they must not outlive it.
    const std::string& BrowColor() const { return browColor.text; }
    const std::string& SkinColor() const { return skinColor.text; }
    const std::string& HairColor1() const { return hairColor1.text; }
    const std::string& HairColor2() const { return hairColor2.text; }
    int EyeItemId() const { return eyeItemId; }
    int EyeColorVariationId() const { return eyeColorVariationId; }
    int BrowItemId() const { return browItemId; }
    int MouthItemId() const { return mouthItemId; }

    // The colours when their texts parse ("#" + text as an HTML colour).
    std::optional<Color> BrowColorValue() const { return browColor.value; }
    // Returned by value, so unlike the text getters the result does not depend on the row staying
    // alive.
    std::optional<Color> SkinColorValue() const { return skinColor.value; }
    std::optional<Color> HairColor1Value() const { return hairColor1.value; }
    std::optional<Color> HairColor2Value() const { return hairColor2.value; }

private:
    int setIndex = 0;
    ColorCell browColor, skinColor, hairColor1, hairColor2;
    int eyeItemId = 0;
    int eyeColorVariationId = 0;
    int browItemId = 0;
    int mouthItemId = 0;
};

}  // namespace pelloria
