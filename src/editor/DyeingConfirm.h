#pragma once
// Dyeing: each extra copy of a part and one dyeing potion become one colour variation of the part
// not unlocked yet, drawn at random. The popup asks how many potions to use.
#include <set>
#include <vector>

#include "app/Popup.h"

namespace pelloria {

class ColorVariationSelector;
class Element;
class GetDyeingColorSlot;
class Text;
class UIButton;
class UIImage;

class DyeingConfirm : public Popup<DyeingConfirm> {
public:
    UIImage* itemIcon = nullptr;
    Text* extraCountText = nullptr;
    Text* potionCountText = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* confirmButton = nullptr;
    UIButton* minusButton = nullptr;
    UIButton* plusButton = nullptr;
    Element* colorSlotsRoot = nullptr;  // the part's colours as dots, the locked ones marked
    ColorVariationSelector* colorSelector = nullptr;
    int itemTypeId = 0;
    int usingPotionCount = 0;
    int maxPotionCount = 0;

    // The part's variations still locked, in table order.
    static std::vector<int> LockedVariations(int itemTypeId);
    // The most potions one dyeing can use: one per extra copy, per potion held and per locked colour.
    static int MaxPotionCount(int itemTypeId);
    // Draws up to `potions` locked colours with the game's random source and spends one potion and
    // one extra copy per colour obtained, all in one save change. Returns the colours obtained.
    static std::set<int> Dye(int itemTypeId, int potions);

    void Open(ColorVariationSelector* selector, int typeId);
    using Popup<DyeingConfirm>::Open;
    void OnClickedMinus();
    void OnClickedPlus();
    void OnClickedConfirm();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "DyeingConfirm"; }

protected:
    void InitializeSelf() override;

private:
    void ShowCount();
    std::vector<GetDyeingColorSlot*> slots_;
};

}  // namespace pelloria
