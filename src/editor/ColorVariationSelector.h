#pragma once
// The bar of colour buttons that slides up under the figure for a worn part with colour
// variations: unlocked variations put the part on in that colour, locked ones show as locked; the
// extra-copy badge and the dyeing button show outside a quest.
#include <vector>

#include "platform/reactive/Subscription.h"
#include "platform/scene/Component.h"

namespace pelloria {

class ColorVariationData;
class ColorVariationSelector;
class ItemSlot;
class Text;
class Tween;
class UIButton;
class UIImage;
enum class PartsSubType : std::int32_t;

class ColorVariationButton : public Component {
public:
    Element* selected = nullptr;
    UIImage* activatedIcon = nullptr;
    Element* lockedMark = nullptr;
    const ColorVariationData* colorData = nullptr;
    ColorVariationSelector* selector = nullptr;

    int ColorVariationId() const;
    bool IsUnlocked() const;
    void Initialize(ColorVariationSelector* owner, const ColorVariationData* data, PartsSubType subType);
    void Refresh();
    void OnSelect();
    void OnSelected();
    void OnDeselected();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ColorVariationButton"; }
};

class ColorVariationSelector : public Component {
public:
    Element* itemCount = nullptr;
    UIImage* itemIcon = nullptr;
    Text* dyeingPotionText = nullptr;
    Element* colorsRoot = nullptr;
    UIButton* dyeingButton = nullptr;
    ColorVariationButton* selectedButton = nullptr;
    ItemSlot* itemSlot = nullptr;
    Element* rectTransform = nullptr;
    Text* itemCountText = nullptr;
    Element* colorNameBubble = nullptr;  // a held button's colour name, above the bar
    Text* colorNameBubbleText = nullptr;
    bool isInitialized = false;
    std::vector<ColorVariationButton*> colorButtons;

    static constexpr float kSlideSeconds = 0.2f;

    bool IsOpened() const { return isOpened; }
    void Initialize();
    void Open(ItemSlot* slot, const std::vector<const ColorVariationData*>& colorVariationDatas);
    void Open();
    void Close(bool isSmooth);
    void Refresh();
    void OnSelectedColor(ColorVariationButton* button);
    void OnClickedDyeingButton();
    // A button held for a moment names its colour; letting go hides the name.
    void BeginPress(ColorVariationButton* button);
    void EndPress();
    void ShowColorName(ColorVariationButton* button);
    static constexpr float kLongPressSeconds = 0.45f;
    // The extra copies that can be dyed now: none in a quest.
    int ExtraCount() const;

    void OnCreated() override;
    void OnDestroy() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ColorVariationSelector"; }

private:
    void Slide(float toY, bool in);
    void FollowPotions();
    const void* followedSave = nullptr;
    bool isOpened = false;
    Subscription potions_;
    std::weak_ptr<Tween> slide_;
    std::weak_ptr<Tween> press_;
};

}  // namespace pelloria
