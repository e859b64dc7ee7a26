#pragma once
// The character editor's selector of parts: main tabs, the sub tabs of the chosen main category,
// and the slots of the chosen sub-category in table order. A tap puts a part on, a tap on the worn
// part takes it off, a priced part is bought first.
#include <vector>

#include "data/Enums.h"
#include "editor/CategorySelector.h"

namespace pelloria {

class Character;
class PartsData;
class CategorySubButton;
class UIButton;

class PartsItemSelector : public ItemSelector {
public:
    Element* subCategoryRoot = nullptr;
    UIButton* resetButton = nullptr;
    std::vector<CategorySubButton*> subButtons;

    PartsSubType SelectedSubCategory() const { return selectedSubCategory; }
    Character* GetCharacter() const { return character; }

    void Initialize(Character* target, bool isQuestMode);
    void OnSelectedMainCategory(CategoryMainButton* mainCategory) override;
    void OnSelectedSubCategory(CategorySubButton* sub);
    void OnSelectedItemSlot(ItemSlot* itemSlot, int colorVariationId) override;
    void ChangePartsItem(int itemTypeId, int colorVariationId);
    void ResetParts();
    void ResetFaceDeco(FaceDecoType type);
    bool HasItem(int typeId) const override;
    void RefreshNewMark(int itemTypeId) override;

    void OnClickedPaletteButton() override;
    void OnColorPaletteClosed() override;
    void OnSelectedColor(const Color& color) override;
    void OnSelectedHairColor(const Color& colorA, const Color& colorB);
    void OnSelectedHairColor(PalettePart part, const Color& color);
    // The palette begins one edit (a preset, a slider drag): one undo step for all it changes.
    void BeginColorEdit();

    // The missions' jumps: straight to a part, or to the outer wear.
    void SelectParts(int itemTypeId);
    void SelectOuterCategory();

    // Lists the slots of the shown sub-category again (after a look was put on at once).
    void RefreshListing();
    // Shows which sub tabs the editor keeps from a random look.
    void RefreshLocks();
    // Whether a part of this sub-type is listed here and the player may wear it now.
    bool IsWearable(const PartsData& p, PartsSubType sub) const;
    // Whether the player may wear the part now: listed in its sub-category, and free or owned. The
    // one rule behind the slots and the hint, also used by the economy simulator.
    static bool MayWear(const PartsData& p);
    // A part costs nothing, or the player owns it.
    static bool HasPart(int typeId);
    // Listed in its sub-category with a cookie price the player has not paid yet.
    static bool IsForSale(const PartsData& p);
    void OnClickedResetButton();
    void RefreshPaletteButton();
    // The slots listed now (the visible ones), in order.
    std::vector<ItemSlot*> ListedSlots() const;
    CategoryMainButton* MainButton(PartsMainType type) const;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "PartsItemSelector"; }

private:
    void SetItemSlots();
    static bool IsListed(const PartsData& p, PartsSubType sub);
    static void BeforeChange();
    Character* character = nullptr;
    PartsSubType selectedSubCategory = PartsSubType::Eye;
    bool colorVariationsOpen = false;
    bool colorEditRecorded = false;  // the palette records its edits itself while open
    int listedCount = 0;
};

}  // namespace pelloria
