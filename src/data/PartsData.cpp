/*
 * Binds the columns of the wearable parts table to the row fields, checks the rows, and gives
 * indexed access to the five style pairs. BaseSlotName is the link between a part's sub-type and
 * its skeleton slot, and CheckRow holds each row's SlotName against it, except for face
 * decorations. The checks add faults and go on, so one row can report several at once.
 */
#include "data/PartsData.h"

#include <array>

#include "data/GameConst.h"

namespace pelloria {

// The array is static because the returned span only points at it; a plain local would be gone
// when the caller reads it. As a member, this function may name the private fields. The table text
// has no header row, so keep the entries in the order of the cells.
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

// The enum number is the index, so the names must stand in enum order: number 0 gives "skin",
// number 8 gives "top". If kPartsSubTypeCount grows without a new name here, the code still
// compiles and the added entry is an empty view.
std::string_view PartsData::BaseSlotName(pelloria::PartsSubType subType) {
    static constexpr std::array<std::string_view, kPartsSubTypeCount> names = {
        "skin",        "eye",          "brow",           "mouth",        "deco",         "mustache",
        "hair_front",  "hair_back",    "top",            "outer",        "onepiece",     "skirt",
        "pants",       "hat",          "animal_ears",    "horn",         "acce_hair_deco", "acce_glasses",
        "acce_mask",   "acce_head_ring", "neck",         "acce_earring", "glove",        "acce_ear_object",
        "sock",        "shoe",         "acce_bag",       "acce_etc",     "tail",         "wing",
        "cloak",       "hand_object",
    };
    // The cast to an unsigned type turns a negative number into a huge one, so the single upper
    // bound test below covers both ends and yields an empty view.
    const auto i = static_cast<std::size_t>(EnumValue(subType));
    return i < names.size() ? names[i] : std::string_view();
}

void PartsData::CheckRow(const PartsData& p, TableFaults& faults) {
    // Both ends are excluded. Keeping part ids below the offset means that id + offset is always
    // above the offset, so a default colouring's id cannot equal a part id.
    if (p.typeId <= 0 || p.typeId >= GameConst::ColorVariationIdOffset)
        faults.Add("TypeId", "part id " + std::to_string(p.typeId) + " must lie in 1 .. " +
                                 std::to_string(GameConst::ColorVariationIdOffset - 1) + " (default colourings add " +
                                 std::to_string(GameConst::ColorVariationIdOffset) + ")");
    if (p.partsSubType == pelloria::PartsSubType::Deco) {
        // A face decoration's kind picks its slot, so one of each kind can be worn at once.
        if (p.faceDecoType == pelloria::FaceDecoType::None)
            faults.Add("FaceDecoType", "a face decoration has FaceDecoType None: its kind chooses its slot");
        // Only presence is tested here: BaseSlotName knows the sub-type but not the kind, so it
        // cannot tell which slot name to expect.
        if (p.slotName.empty()) faults.Add("SlotName", "a face decoration has no SlotName");
    } else if (const std::string_view base = BaseSlotName(p.partsSubType); p.slotName != base) {
        // The comparison is exact, including case. A part of sub-type number 8 whose SlotName is
        // "outer" lands here, because its base name is "top"; an empty SlotName does too.
        faults.Add("SlotName", "a " + std::string(EnumName(p.partsSubType)) + " part has SlotName \"" + p.slotName +
                                   "\"; the character takes it off through \"" + std::string(base) + "\"");
    }
    if (p.resourcePath.empty()) faults.Add("ResourcePath", "no ResourcePath: the part would show nothing");
    // A price of 0 passes; only negative ones are reported.
    if (p.requireCookie < 0) faults.Add("RequireCookie", "negative price " + std::to_string(p.requireCookie));
    if (p.boutiqueIndex < 0) faults.Add("BoutiqueIndex", "negative BoutiqueIndex " + std::to_string(p.boutiqueIndex));
}

void PartsData::CheckTable(std::span<const PartsData> rows, TableFaults& faults) {
    if (rows.empty()) faults.AddToTable("the table has no rows: characters would have nothing to wear");
}

// n counts from 0 while the fields count from 1, so n = 0 reads styleType1 and n = 4 reads
// styleType5. An n outside that range gives None instead of failing.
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

// Uses the same numbering as StyleTypeAt, so equal n gives the type and grade of one pair.
pelloria::StyleGrade PartsData::StyleGradeAt(int n) const {
    switch (n) {
        case 0: return styleGrade1;
        case 1: return styleGrade2;
        case 2: return styleGrade3;
        case 3: return styleGrade4;
        case 4: return styleGrade5;
        // B is also a real grade, so the result does not show that n was out of range; StyleTypeAt
        // gives None for the same n.
        default: return pelloria::StyleGrade::B;
    }
}

}  // namespace pelloria
