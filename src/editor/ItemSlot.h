#pragma once
// One slot of an item list: a part of the editor (with its colour variations), or a display-only
// part of a list that cannot be tapped. Shows the icon, the price while not owned, the new mark and
// the selection.
#include "platform/scene/Component.h"

namespace pelloria {

class Element;
class ItemSelector;
class PartsItemSelector;
class Text;
class UIImage;

class ItemSlot : public Component {
public:
    UIImage* icon = nullptr;
    Element* cookieMark = nullptr;
    Text* priceText = nullptr;  // the price beside the cookie mark; may be absent
    Element* dyeable = nullptr;
    Element* newMark = nullptr;
    Element* selected = nullptr;
    Text* debugText = nullptr;

    int TypeId() const { return typeId; }
    int SelectedColorVariationId() const { return selectedColorVariationId; }
    int RequireCookie() const { return requireCookie; }
    ItemSelector* Selector() const { return itemSelector; }
    bool IsSelected() const { return isSelected; }

    // A part in the editor.
    void Initialize(PartsItemSelector* selector, int partsTypeId, int cookiePrice);
    // A part shown for looking only.
    void Initialize(int partsTypeId);
    void Select(int selectedColorId);
    void OnSelected();
    void Deselect();
    // From the colour-variation bar.
    void OnSelectedColor(int colorVariationId);
    void Refresh();
    void OnClickedButton();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ItemSlot"; }

private:
    void SetPartIcon(int partsTypeId);
    void StartCookiePurchase();
    void CompletePurchase();
    ItemSelector* itemSelector = nullptr;
    bool isPartsSlot = false;
    bool isSelected = false;
    int typeId = 0;
    int requireCookie = 0;
    int selectedColorVariationId = 0;
};

}  // namespace pelloria
