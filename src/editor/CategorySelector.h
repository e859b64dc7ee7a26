#pragma once
// The bases of every selector: a row of main-category tabs (CategorySelector), and item slots with
// a palette button on top of it (ItemSelector). The parts, pose, studio, background and text-box
// selectors derive from them.
#include <vector>

#include "data/Color.h"
#include "platform/scene/Component.h"

namespace pelloria {

class CategoryMainButton;
class Element;
class ItemSlot;
class UIButton;

class CategorySelector : public Component {
public:
    Element* mainCategoryRoot = nullptr;
    bool isInitialized = false;
    // In creation order, which is the order of the enumeration's values.
    std::vector<CategoryMainButton*> mainButtons;

    // Base: every other main tab is deselected.
    virtual void OnSelectedMainCategory(CategoryMainButton* mainCategory);
    void BindFields(TemplateBinder& b) override;
};

class ItemSelector : public CategorySelector {
public:
    Element* paletteButtonSelected = nullptr;
    Element* itemSlotsRoot = nullptr;
    UIButton* paletteButton = nullptr;
    // Reused from one listing to the next.
    std::vector<ItemSlot*> itemSlots;

    virtual void OnSelectedItemSlot(ItemSlot* itemSlot, int colorVariationId) = 0;
    virtual void OnSelectedColor(const Color& color) = 0;
    virtual void OnClickedPaletteButton() = 0;
    virtual bool HasItem(int /*typeId*/) const { return true; }
    virtual void OnColorPaletteClosed();
    virtual void RefreshNewMark(int /*viewedItemTypeId*/) {}
    void OnColorPaletteOpened();
    bool IsPaletteOpen() const;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
};

}  // namespace pelloria
