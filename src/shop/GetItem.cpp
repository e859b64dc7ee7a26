/*
 * Fills one reusable popup with whatever the player has just received. A currency amount is shown
 * at once; parts, backgrounds and dyed parts go through Begin, which hides the content, grows the
 * effect and runs the caller's fill step when that intro ends. Until then the closing action waits
 * in pendingClosed_, afterwards in onClosed, and OnClosed runs whichever one is set. tenDraw_ has
 * to be set before Begin, because the choice of buttons depends on it.
 */
#include "shop/GetItem.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/RenderTextureCamera.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/RenderTarget.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/services/Advertising.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"
#include "shop/Boutique.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopFigure.h"
#include "shop/Store.h"

namespace pelloria {

namespace {

constexpr float kIntroSeconds = 0.2f;
constexpr float kGlowTurnSeconds = 5.4f;

// Gives null when there is no asset loader; the slot then gets a null sprite instead of keeping
// the icon of an earlier reward.
const Sprite* IconOf(const PartsData& part) {
    AssetLoader* loader = AssetLoader::Instance();
    return loader ? loader->GetCharacterIconSprite(part.IconPath()) : nullptr;
}

}  // namespace

// The setter keeps a raw pointer to the image's element, so `life` must not outlast that element.
// A null image gives a null tween, which StopGlow accepts.
std::shared_ptr<Tween> SpinGlow(UIImage* image, std::weak_ptr<void> life) {
    if (!image) return nullptr;
    Element* e = &image->GetElement();
    e->localRotation = 0.0f;
    auto t = Tween::FromTo<float>([e](float deg) { e->localRotation = deg; }, 0.0f, -360.0f, kGlowTurnSeconds);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetUpdate(true).SetLink(std::move(life));
    return t;
}

// ---------------------------------------------------------------- GetItemSlot
void GetItemSlot::BindFields(TemplateBinder& b) {
    b.Field("money", money);
    b.Field("icon", icon);
    b.Field("count", count);
    b.Field("moneyAmount", moneyAmount);
}

// The extra count is read from the save while the slot is filled, not from the draw. If a ten-draw
// holds the same part twice, both slots therefore show the same total. A dyed part shows no count,
// and neither does a part whose count is missing or 0.
void GetItemSlot::Initialize(const PartsData& part, bool isScaleUp, bool isDyeing) {
    // Slots are reused between rewards, so whatever an earlier currency amount or extra count left
    // visible is hidden first.
    if (money) money->SetActive(false);
    if (count) count->GetElement().SetActive(false);
    if (icon) {
        icon->SetSprite(IconOf(part));
        const float s = isScaleUp ? 1.6f : 1.0f;
        icon->GetElement().localScale = {s, s, 1.0f};
    }
    if (isDyeing || !count) return;
    const SaveData* save = SaveData::Instance();
    // Without a save the iterator is only a placeholder that belongs to no map. The test below
    // must check `save` first, before it compares or reads the iterator.
    const auto it = save ? save->ItemExtraCount().find(part.TypeId()) : std::map<int, int>::const_iterator{};
    if (save && it != save->ItemExtraCount().end() && it->second > 0) {
        // The token is set before Tr is called, so that the text is built with this part's number.
        Localization::Instance().SetToken("ExtraCount", std::to_string(it->second));
        count->SetText(Tr("Common/ExtraCount"));
        count->GetElement().SetActive(true);
    }
}

void GetItemSlot::Initialize(const BackgroundData& item, bool isScaleUp) {
    if (money) money->SetActive(false);
    if (count) count->GetElement().SetActive(false);
    if (!icon) return;
    AssetLoader* loader = AssetLoader::Instance();
    icon->SetSprite(loader ? loader->GetBackgroundIconSprite(item.IconPath()) : nullptr);
    const float s = isScaleUp ? 1.6f : 1.0f;
    icon->GetElement().localScale = {s, s, 1.0f};
}

// There is no scale flag here: GetItem shows currency in its single slot, so the icon gets the
// same 1.6 as a single part.
void GetItemSlot::Initialize(MoneyType type, int amount) {
    if (count) count->GetElement().SetActive(false);
    if (icon) {
        AssetLoader* loader = AssetLoader::Instance();
        icon->SetSprite(loader ? loader->GetMoneySprite(type) : nullptr);
        icon->GetElement().localScale = {1.6f, 1.6f, 1.0f};
    }
    if (money) money->SetActive(true);
    // Grouped as the wallet writes it, so the two read alike.
    if (moneyAmount) moneyAmount->SetText("+" + GroupedAmount(amount));
}

// ---------------------------------------------------------------- GetItem
void GetItem::BindFields(TemplateBinder& b) {
    b.Field("dyeingColors", dyeingColors);
    b.Field("effect", effect);
    b.Field("multipleItems", multipleItems);
    b.Field("singleItem", singleItem);
    b.Field("confirmButton1", confirmButton1);
    b.Field("confirmButton10", confirmButton10);
    b.Field("onceMoreButton10", onceMoreButton10);
    b.Field("effectImage", effectImage);
}

void GetItem::InitializeSelf() {
    if (confirmButton1) confirmButton1->onPointerClick = [this] { Close(); };
    if (confirmButton10) confirmButton10->onPointerClick = [this] { Close(); };
    // Closing comes first, so that the old result is dismissed before a new draw can reuse this
    // popup. The boutique is looked up again at the click, since it may have closed after Begin
    // decided to show the button.
    if (onceMoreButton10) onceMoreButton10->onPointerClick = [this] {
        Close();
        if (Boutique* boutique = Boutique::Instance(); boutique && boutique->IsOpened()) boutique->GachaTenTimes(false);
    };
    // The slots found here set how many parts a ten-draw can show, and their order is the order in
    // which the parts fill them.
    multipleItemSlots.clear();
    if (multipleItems) multipleItems->FindAllInChildren<GetItemSlot>(multipleItemSlots, true);
    if (singleItem) singleItemSlot = singleItem->FindInChildren<GetItemSlot>();
}

void GetItem::Open(MoneyType type, int amount, std::function<void()> closed) {
    Open();
    StopGlow();
    // An intro left from an earlier reward must not finish later: its completion would replace
    // onClosed and show the old content over this amount.
    if (intro_) intro_->Kill();
    pendingClosed_ = nullptr;
    onClosed = std::move(closed);
    tenDraw_ = false;
    if (dyeingColors) dyeingColors->SetActive(false);
    if (effect) effect->SetActive(false);
    if (multipleItems) multipleItems->SetActive(false);
    if (singleItem) singleItem->SetActive(true);
    if (confirmButton1) confirmButton1->GetElement().SetActive(true);
    if (confirmButton10) confirmButton10->GetElement().SetActive(false);
    if (onceMoreButton10) onceMoreButton10->GetElement().SetActive(false);
    if (singleItemSlot) singleItemSlot->Initialize(type, amount);
}

// `closed` is what runs when the popup closes, `show` is what fills it after the intro. `show` may
// run well after the caller has returned, so it has to own copies of the data it needs.
void GetItem::Begin(bool dyeing, std::function<void()> closed, std::function<void()> show) {
    Open();
    StopGlow();
    if (intro_) intro_->Kill();
    onClosed = nullptr;
    pendingClosed_ = std::move(closed);
    if (effect) effect->SetActive(true);
    if (dyeingColors) dyeingColors->SetActive(dyeing);
    if (multipleItems) multipleItems->SetActive(false);
    if (singleItem) singleItem->SetActive(false);
    if (confirmButton1) confirmButton1->GetElement().SetActive(!tenDraw_);
    if (confirmButton10) confirmButton10->GetElement().SetActive(tenDraw_);
    // Once more only where the ten-draw came from: the boutique's current package.
    if (onceMoreButton10) {
        Boutique* boutique = Boutique::Instance();
        onceMoreButton10->GetElement().SetActive(tenDraw_ && boutique && boutique->IsOpened());
    }
    Element* grow = effect;
    const glm::vec3 normal = grow ? grow->localScale : glm::vec3(1.0f);
    // The closing action is moved over before `show` runs, so it is already in place once the
    // content appears. pendingClosed_ is cleared by hand because a moved-from std::function is in
    // an unspecified state, and OnClosed tests these members.
    auto finish = [this, show = std::move(show)] {
        onClosed = std::move(pendingClosed_);
        pendingClosed_ = nullptr;
        StartGlow();
        show();
    };
    // With no effect element there is nothing to animate, so the content and the closing action
    // are put in place at once.
    if (!grow) {
        finish();
        return;
    }
    intro_ = Tween::FromTo<glm::vec3>([grow](glm::vec3 s) { grow->localScale = s; }, normal * 0.1f, normal, kIntroSeconds);
    // The link to the popup's life matters because both callbacks hold raw pointers, to the popup
    // and to the effect element.
    intro_->SetUpdate(true).SetLink(LifeToken()).OnComplete(std::move(finish));
}

void GetItem::Open(int itemId, std::function<void()> closed) {
    tenDraw_ = false;
    Begin(false, std::move(closed), [this, itemId] {
        if (singleItem) singleItem->SetActive(true);
        if (!singleItemSlot) return;
        // Parts are searched before backgrounds, so an id known to both tables is shown as a part.
        if (const PartsData* part = PartsData::Find(itemId)) singleItemSlot->Initialize(*part, true, false);
        else if (const BackgroundData* bg = BackgroundData::Find(itemId)) singleItemSlot->Initialize(*bg, true);
        else Log::Error("GetItem: " + std::to_string(itemId) + " is neither a part nor a background item");
    });
}

void GetItem::Open(const std::vector<int>& itemIds, std::function<void()> closed) {
    tenDraw_ = true;
    // The list is captured by copy, since the caller's vector may be gone when the intro ends.
    Begin(false, std::move(closed), [this, itemIds] {
        if (multipleItems) multipleItems->SetActive(true);
        std::size_t shown = 0;
        for (int id : itemIds) {
            const PartsData* part = PartsData::Find(id);
            // An unknown id takes up no slot: for a known, an unknown and a known id, the two
            // known parts land in slots 0 and 1. Parts beyond the last slot are left out.
            if (!part || shown >= multipleItemSlots.size()) continue;
            multipleItemSlots[shown]->GetElement().SetActive(true);
            multipleItemSlots[shown++]->Initialize(*part, false, false);
        }
        // A draw can stop early at an empty pool. With ten slots and seven parts, slots 7 to 9 are
        // hidden, so they don't show parts of an earlier draw.
        for (std::size_t i = shown; i < multipleItemSlots.size(); ++i) multipleItemSlots[i]->GetElement().SetActive(false);
    });
}

void GetItem::Open(int itemId, const std::set<int>& colorIds, std::function<void()> closed) {
    tenDraw_ = false;
    Begin(true, std::move(closed), [this, itemId, colorIds] {
        if (singleItem) singleItem->SetActive(true);
        const PartsData* part = PartsData::Find(itemId);
        if (singleItemSlot && part) singleItemSlot->Initialize(*part, true, true);
        if (!dyeingColors) return;
        std::vector<GetDyeingColorSlot*> dots;
        dyeingColors->FindAllInChildren<GetDyeingColorSlot>(dots, true);
        // A part without variation data gives null here, which is passed on as an empty list.
        const auto* variations = ColorVariationManager::Instance().GetData(itemId);
        FillDyeingColorSlots(*dyeingColors, dots, variations ? *variations : std::vector<const ColorVariationData*>{}, colorIds);
    });
}

void GetItem::StartGlow() { glow_ = SpinGlow(effectImage, LifeToken()); }

// May be called when nothing spins: glow_ stays null until an intro has ended.
void GetItem::StopGlow() {
    if (glow_) glow_->Kill();
    glow_.reset();
    if (effectImage) effectImage->GetElement().localRotation = 0.0f;
}

void GetItem::OnClosed() {
    StopGlow();
    // Closed during the intro: the closing action still runs, so no mission report is lost.
    if (intro_ && intro_->IsActive()) intro_->Kill();
    // The action is moved to a local and both members are cleared before it runs. It may open this
    // popup again, and clearing afterwards would wipe the closing action of that new opening.
    auto action = onClosed ? std::move(onClosed) : std::move(pendingClosed_);
    onClosed = nullptr;
    pendingClosed_ = nullptr;
    if (action) action();
}

}  // namespace pelloria
