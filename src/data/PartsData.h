/*
 * Declares the row type for wearable parts, with getters over private fields that start at neutral
 * defaults. The style attributes are five numbered fields per kind, matching the table's columns,
 * and StyleTypeAt and StyleGradeAt let callers loop over them as pairs. The static members serve
 * the table as a whole: its name, its column list, its checks and the slot name rule those checks
 * apply.
 */
#pragma once
// One wearable part: the slot it occupies, its style attributes, shop flags and skeleton names.
#include <span>
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class PartsData : public TableRow<PartsData> {
public:
    static constexpr std::string_view kTableName = "PartsData";
    // Bound for loops over the style pairs. It is not tied to the fields by the compiler: a change
    // also needs new fields and getters, entries in Columns() and cases in both indexed getters.
    static constexpr int kStyleCount = 5;
    static std::span<const ColumnDef<PartsData>> Columns();
    // The row's key is its TypeId, which CheckRow wants above 0 and below
    // GameConst::ColorVariationIdOffset.
    int Key() const { return typeId; }
    static void CheckRow(const PartsData& row, TableFaults& faults);
    static void CheckTable(std::span<const PartsData> rows, TableFaults& faults);

    // The skeleton slot a part of that sub-type fills and is taken off through, which its SlotName
    // must name (face decorations name the slot of their kind instead).
    static std::string_view BaseSlotName(pelloria::PartsSubType subType);

    int TypeId() const { return typeId; }
    // This getter and several below share their name with the enum they return. Inside the class
    // the bare name means the getter, hence the pelloria:: prefix on the types.
    pelloria::PartsSubType PartsSubType() const { return partsSubType; }
    // Must not be None when the sub-type is Deco; for other sub-types CheckRow does not look at
    // it.
    pelloria::FaceDecoType FaceDecoType() const { return faceDecoType; }
    pelloria::StyleGrade StyleGrade1() const { return styleGrade1; }
    pelloria::StyleGrade StyleGrade2() const { return styleGrade2; }
    pelloria::StyleGrade StyleGrade3() const { return styleGrade3; }
    pelloria::StyleGrade StyleGrade4() const { return styleGrade4; }
    pelloria::StyleGrade StyleGrade5() const { return styleGrade5; }
    pelloria::StyleType StyleType1() const { return styleType1; }
    pelloria::StyleType StyleType2() const { return styleType2; }
    pelloria::StyleType StyleType3() const { return styleType3; }
    pelloria::StyleType StyleType4() const { return styleType4; }
    pelloria::StyleType StyleType5() const { return styleType5; }
    pelloria::ColorPropertyType ColorProperty() const { return colorProperty; }
    bool IsUseMultiply() const { return isUseMultiply; }
    bool IsUsePalette() const { return isUsePalette; }
    bool IsReward() const { return isReward; }
    bool IsNpc() const { return isNpc; }
    pelloria::NpcType NpcType() const { return npcType; }
    int RequireCookie() const { return requireCookie; }
    int BoutiqueIndex() const { return boutiqueIndex; }
    int SetIndex() const { return setIndex; }
    // Returns a reference into the row, as do the two paths below, so it must not be kept longer
    // than the row itself.
    const std::string& SlotName() const { return slotName; }
    const std::string& ResourcePath() const { return resourcePath; }
    const std::string& IconPath() const { return iconPath; }

    // The n-th (type, grade) style pair, n in 0 .. kStyleCount - 1 (StyleTypeN/StyleGradeN with N = n + 1).
    pelloria::StyleType StyleTypeAt(int n) const;
    pelloria::StyleGrade StyleGradeAt(int n) const;

private:
    int typeId = 0;
    pelloria::PartsSubType partsSubType = pelloria::PartsSubType::Skin;
    pelloria::FaceDecoType faceDecoType = pelloria::FaceDecoType::None;
    // Grade B is the starting value, so a grade says nothing by itself about whether its pair is
    // in use; the matching type starts at None.
    pelloria::StyleGrade styleGrade1 = pelloria::StyleGrade::B;
    pelloria::StyleGrade styleGrade2 = pelloria::StyleGrade::B;
    pelloria::StyleGrade styleGrade3 = pelloria::StyleGrade::B;
    pelloria::StyleGrade styleGrade4 = pelloria::StyleGrade::B;
    pelloria::StyleGrade styleGrade5 = pelloria::StyleGrade::B;
    pelloria::StyleType styleType1 = pelloria::StyleType::None;
    pelloria::StyleType styleType2 = pelloria::StyleType::None;
    pelloria::StyleType styleType3 = pelloria::StyleType::None;
    pelloria::StyleType styleType4 = pelloria::StyleType::None;
    pelloria::StyleType styleType5 = pelloria::StyleType::None;
    pelloria::ColorPropertyType colorProperty = pelloria::ColorPropertyType::None;
    bool isUseMultiply = false;
    bool isUsePalette = false;
    bool isReward = false;
    bool isNpc = false;
    pelloria::NpcType npcType = pelloria::NpcType::None;
    int requireCookie = 0;
    int boutiqueIndex = 0;
    int setIndex = 0;
    std::string slotName;
    std::string resourcePath;
    std::string iconPath;
};

}  // namespace pelloria
