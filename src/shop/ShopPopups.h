#pragma once
// The shop's small popups: the draw confirmation, the reward announcements (a currency amount, one
// item, a ten-draw, a dyed part, a set part on its model) and the shortage box that leads to the
// store or to free cookies for an advertisement.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "platform/services/Advertising.h"

namespace pelloria {

class Character;
class Element;
class RawImage;
class RewardedAd;
class Text;
class Tween;
class UIButton;
class UIImage;
class PartsData;
class BackgroundData;
class ColorVariationData;

class GachaConfirm : public Popup<GachaConfirm> {
public:
    Text* cookie = nullptr;
    Text* message = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    std::function<void()> onSubmit;

    void Open(const std::string& messageText, std::function<void()> submit, int requireCookieCount);
    using Popup<GachaConfirm>::Open;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GachaConfirm"; }

protected:
    void InitializeSelf() override;
};

// One reward view: a part or background item's icon with its extra count, or a currency amount.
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

// One colour dot of a dyeing result.
class GetDyeingColorSlot : public Component {
public:
    UIImage* color = nullptr;
    Element* newMark = nullptr;
    void Initialize(const ColorVariationData& variation, bool isNew);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetDyeingColorSlot"; }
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
class MessageBoxWithStore : public Popup<MessageBoxWithStore> {
public:
    Text* title = nullptr;
    Text* message = nullptr;
    Text* storeMessage = nullptr;
    Text* noButtonText = nullptr;
    UIButton* gotoStoreButton = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    std::function<bool()> onAccept;

    void Open(const std::string& titleText, const std::string& messageText, const std::string& storeText);
    void Open(const std::string& titleText, const std::string& messageText, const std::string& storeText,
              std::function<bool()> accept);
    using Popup<MessageBoxWithStore>::Open;
    // Free cookies for a rewarded advertisement, or the store.
    void OpenToGetCookies(const std::string& titleText);
    // Too few of a currency: the store's notice (clovers) or the free-cookie offer (cookies).
    static void OpenShortage(MoneyType type);

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MessageBoxWithStore"; }

protected:
    void InitializeSelf() override;

private:
    // Starts a rewarded advertisement paying the free cookies; false when none can be asked for.
    bool ShowCookieAd();
    std::unique_ptr<RewardedAd> rewardedAd;
    bool rewardEarned = false;
};

}  // namespace pelloria
