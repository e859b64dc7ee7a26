#pragma once
// Announces what the player has just received: a currency amount, one item, a ten-draw's parts
// or a dyed part with its colour dots. Its closing action is how callers report missions.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"

namespace pelloria {

class GetDyeingColorSlot;

class Character;
class Element;
class RawImage;
class Text;
class Tween;
class UIButton;
class UIImage;
class PartsData;
class BackgroundData;
class ColorVariationData;

class GetItemSlot : public Component {
public:
    Element* money = nullptr;
    UIImage* icon = nullptr;
    Text* count = nullptr;
    Text* moneyAmount = nullptr;

    void Initialize(const PartsData& part, bool isScaleUp, bool isDyeing);
    void Initialize(const BackgroundData& item, bool isScaleUp);
    void Initialize(MoneyType type, int amount);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetItemSlot"; }
};

class GetItem : public Popup<GetItem> {
public:
    Element* dyeingColors = nullptr;
    Element* effect = nullptr;
    Element* multipleItems = nullptr;
    Element* singleItem = nullptr;
    UIButton* confirmButton1 = nullptr;
    UIButton* confirmButton10 = nullptr;
    UIButton* onceMoreButton10 = nullptr;
    GetItemSlot* singleItemSlot = nullptr;
    UIImage* effectImage = nullptr;
    std::vector<GetItemSlot*> multipleItemSlots;
    std::function<void()> onClosed;

    // A currency amount.
    void Open(MoneyType type, int amount, std::function<void()> closed);
    // One part, or a background item.
    void Open(int itemId, std::function<void()> closed);
    // Up to ten parts (a ten-draw).
    void Open(const std::vector<int>& itemIds, std::function<void()> closed);
    // A dyed part with its colour dots; the ids are the variations just gained.
    void Open(int itemId, const std::set<int>& colorIds, std::function<void()> closed);
    using Popup<GetItem>::Open;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetItem"; }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    void Begin(bool dyeing, std::function<void()> closed, std::function<void()> show);
    void StartGlow();
    void StopGlow();
    std::shared_ptr<Tween> intro_, glow_;
    // A closing action waiting for the intro to end; closing meanwhile still runs it.
    std::function<void()> pendingClosed_;
    bool tenDraw_ = false;
};

// One mark of the set collection row.

// Turns the glow behind a reward a full turn clockwise every 5.4 s, each turn going on from the
// last, for as long as `life` lasts.
std::shared_ptr<Tween> SpinGlow(UIImage* image, std::weak_ptr<void> life);

}  // namespace pelloria
