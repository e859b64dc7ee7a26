#pragma once
// A part a story character can wear, and whether it wears it from the start of every episode.
#include <span>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class NpcCostumeData : public TableRow<NpcCostumeData> {
public:
    static constexpr std::string_view kTableName = "NpcCostumeData";
    static std::span<const ColumnDef<NpcCostumeData>> Columns();
    int Key() const { return typeId; }
    static void CheckTable(std::span<const NpcCostumeData> rows, TableFaults& faults);

    int TypeId() const { return typeId; }
    pelloria::NpcType NpcType() const { return npcType; }
    int PartsId() const { return partsId; }
    bool DefaultEquip() const { return defaultEquip; }

private:
    int typeId = 0;
    pelloria::NpcType npcType = pelloria::NpcType::None;
    int partsId = 0;
    bool defaultEquip = false;
};

}  // namespace pelloria
