/*
 * Holds what the selectors share: one main tab selected at a time, scrolling slots and the palette
 * button's highlight. Derived selectors supply the reactions to slots, colours and the palette
 * click.
 */
#include "editor/CategorySelector.h"

#include "app/UIButton.h"
#include "editor/CategoryButtons.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Widgets.h"

namespace pelloria {

void CategorySelector::BindFields(TemplateBinder& b) { b.Field("mainCategoryRoot", mainCategoryRoot); }

// Tabs are compared by address, so the tab that reported itself keeps its selection.
void CategorySelector::OnSelectedMainCategory(CategoryMainButton* mainCategory) {
    for (CategoryMainButton* b : mainButtons)
        if (b != mainCategory) b->Deselect();
}

void ItemSelector::BindFields(TemplateBinder& b) {
    // The base binds mainCategoryRoot; without this call it would stay null.
    CategorySelector::BindFields(b);
    b.Optional("paletteButtonSelected", paletteButtonSelected);
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Optional("paletteButton", paletteButton);
}

void ItemSelector::OnCreated() {
    // The slots scroll inside the list's view; the view scrolls the slots' root itself.
    if (itemSlotsRoot && itemSlotsRoot->Parent())
        if (auto* scroll = itemSlotsRoot->Parent()->FindInParents<ScrollRect>(); scroll && !scroll->content) scroll->content = itemSlotsRoot;
    if (paletteButton) paletteButton->onPointerClick = [this] { OnClickedPaletteButton(); };
    if (paletteButtonSelected) paletteButtonSelected->SetActive(false);
}

void ItemSelector::OnColorPaletteClosed() {
    if (paletteButtonSelected) paletteButtonSelected->SetActive(false);
}

void ItemSelector::OnColorPaletteOpened() {
    if (paletteButtonSelected) paletteButtonSelected->SetActive(true);
}

// The highlight element is itself the open state, so a layout without one reports the palette as
// closed.
bool ItemSelector::IsPaletteOpen() const { return paletteButtonSelected && paletteButtonSelected->ActiveSelf(); }

}  // namespace pelloria
