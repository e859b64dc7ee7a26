/*
 * Gives typed, read-only access to one row of the character table. Columns() describes the cells
 * to the table code, and the private fields are reached from outside through const getters alone.
 * A colour cell keeps its text and an optional Color side by side, so a caller can take either
 * form of the same cell. The two checks return nothing: their findings go into the TableFaults
 * passed in.
 */
#pragma once
// Colours, size and speech-bubble position of one story character.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/Color.h"
#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class NpcBaseData : public TableRow<NpcBaseData> {
public:
    static constexpr std::string_view kTableName = "NpcBaseData";
    static std::span<const ColumnDef<NpcBaseData>> Columns();
    int Key() const { return typeId; }
    static void CheckRow(const NpcBaseData& row, TableFaults& faults);
    static void CheckTable(std::span<const NpcBaseData> rows, TableFaults& faults);

    // Equals the NpcType number.
    int TypeId() const { return typeId; }
    // Inside the class the bare name NpcType means this getter, so the enum has to be written
    // pelloria::NpcType.
    pelloria::NpcType NpcType() const { return npcType; }
    const std::string& SkinColor() const { return skinColor.text; }
    const std::string& HairColorA() const { return hairColorA.text; }
    const std::string& HairColorB() const { return hairColorB.text; }
    int SizeLevel() const { return sizeLevel; }
    float TextBubblePositionX() const { return textBubblePositionX; }
    float TextBubblePositionY() const { return textBubblePositionY; }

    // The optional may hold no Color, so test it before use.
    std::optional<Color> SkinColorValue() const { return skinColor.value; }
    std::optional<Color> HairColorAValue() const { return hairColorA.value; }
    std::optional<Color> HairColorBValue() const { return hairColorB.value; }

private:
    int typeId = 0;
    pelloria::NpcType npcType = pelloria::NpcType::None;
    ColorCell skinColor, hairColorA, hairColorB;
    int sizeLevel = 0;
    float textBubblePositionX = 0.0f;
    float textBubblePositionY = 0.0f;
};

}  // namespace pelloria
