#pragma once
// One facial expression of a story character: the brow, eye and mouth parts and up to two extra
// face decorations. Keyed 100 x NpcType number + FacialIndex.
#include <span>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class NpcFacialData : public TableRow<NpcFacialData> {
public:
    static constexpr std::string_view kTableName = "NpcFacialData";
    // The Player's first expression: a new heroine's face comes from it.
    static constexpr int kPlayerFirstFace = 101;
    static std::span<const ColumnDef<NpcFacialData>> Columns();
    int Key() const { return typeId; }
    static void CheckRow(const NpcFacialData& row, TableFaults& faults);
    static void CheckTable(std::span<const NpcFacialData> rows, TableFaults& faults);

    int TypeId() const { return typeId; }
    pelloria::NpcType NpcType() const { return npcType; }
    int FacialIndex() const { return facialIndex; }
    int BrowTypeId() const { return browTypeId; }
    int EyeTypeId() const { return eyeTypeId; }
    int EyeColorVariationId() const { return eyeColorVariationId; }
    int MouthTypeId() const { return mouthTypeId; }
    // Extra face-decoration parts, 0 = none.
    int AddPartsTypeId1() const { return addPartsTypeId1; }
    int AddPartsTypeId2() const { return addPartsTypeId2; }

private:
    int typeId = 0;
    pelloria::NpcType npcType = pelloria::NpcType::None;
    int facialIndex = 0;
    int browTypeId = 0;
    int eyeTypeId = 0;
    int eyeColorVariationId = 0;
    int mouthTypeId = 0;
    int addPartsTypeId1 = 0;
    int addPartsTypeId2 = 0;
};

}  // namespace pelloria
