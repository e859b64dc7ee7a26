#pragma once
// Announces a set part on a model wearing the whole set in grey with the new part in colour, with a
// mark for every part of the set the player owns; a set ten-draw shows its parts one after another.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "shop/GetItem.h"

namespace pelloria {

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

class GetSetItemCollected : public Component {
public:
    Element* completed = nullptr;
    void Initialize(bool isCompleted);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetSetItemCollected"; }
};

class GetSetItem : public Popup<GetSetItem> {
public:
    RawImage* characterImage = nullptr;
    Element* collectedCountRoot = nullptr;
    Text* collectedText = nullptr;
    UIButton* confirmButton = nullptr;
    UIImage* effectImage = nullptr;
    GetItemSlot* itemSlot = nullptr;
    std::function<void()> onClosed;
    std::optional<std::set<int>> prevPurchasedItems;
    std::vector<int> itemIds;
    std::vector<GetSetItemCollected*> collectedItemMarks;
    bool isCollectCompleted = false;

    void Open(int partsId, std::function<void()> closed);
    void Open(const std::vector<int>& ids, const std::set<int>& prevPurchased, std::function<void()> closed);
    using Popup<GetSetItem>::Open;
    Character* Model() const { return character; }
    int CollectedCount() const { return collected_; }
    int SetSize() const { return setSize_; }

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetSetItem"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void Show(int partsId);
    Character* character = nullptr;
    Element* figure = nullptr;
    std::shared_ptr<Tween> glow_;
    int collected_ = 0, setSize_ = 0;
};

// The shortage box: a notice with the way to the store, or an offer (free cookies for a watched
// advertisement) with yes and no.

}  // namespace pelloria
