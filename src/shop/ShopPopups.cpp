/*
 * Runs the shop's small popups from opening to closing action. A caller passes its data and a
 * callback; the popup fills its bound fields, and the callback runs on a yes or on closing.
 * GetItem plays a short intro before it reveals drawn or dyed items, while a currency amount
 * appears at once. GetSetItem walks through a list of parts by reopening itself, its model shown
 * through the shared shop figure. The shortage box can start a rewarded advertisement, whose
 * payout ends in GetItem with the mission report as closing action.
 */
#include "shop/ShopPopups.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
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
#include "shop/ShopFigure.h"
#include "shop/Store.h"

namespace pelloria {

namespace {

constexpr float kIntroSeconds = 0.2f;
// Time for one full turn, so the glow moves 360 / 5.4, about 67 degrees a second.
constexpr float kGlowTurnSeconds = 5.4f;
constexpr float kRewardPayoutDelay = 0.5f;
constexpr const char* kFigureWorld = "popupWorld";
constexpr const char* kFigureName = "shopCharacter";

// Null without an asset loader; the slot is then given a null sprite.
const Sprite* IconOf(const PartsData& part) {
    AssetLoader* loader = AssetLoader::Instance();
    return loader ? loader->GetCharacterIconSprite(part.IconPath()) : nullptr;
}

const char* MoneySprite(MoneyType type) {
    switch (type) {
        case MoneyType::DyeingPotion: return "dye";
        case MoneyType::Cookie: return "coin_large_02";
        case MoneyType::Clover: return "coin_large_01";
    }
    // Reached only by a value outside the three cases, which then looks like cookies.
    return "coin_large_02";
}

// Key of the first variation in the part's list, or 0 when the part has no list or an empty one.
int FirstVariation(int partsId) {
    const auto* v = ColorVariationManager::Instance().GetData(partsId);
    return v && !v->empty() ? v->front()->Key() : 0;
}

// Turns `image` a full turn clockwise every few seconds, each turn going on from the last.
std::shared_ptr<Tween> Spin(UIImage* image, std::weak_ptr<void> life) {
    // A null result is allowed: the popups test their glow pointer before killing it.
    if (!image) return nullptr;
    Element* e = &image->GetElement();
    e->localRotation = 0.0f;
    auto t = Tween::FromTo<float>([e](float deg) { e->localRotation = deg; }, 0.0f, -360.0f, kGlowTurnSeconds);
    // Incremental loops carry on from the last end value: 0 to -360, then -360 to -720, with no
    // jump back. The setter holds a bare element pointer, hence the link to the owner's life.
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetUpdate(true).SetLink(std::move(life));
    return t;
}

}  // namespace

// Finds the world and the figure by name and creates whichever is absent, so repeated calls in one
// scene share a single figure. A popup without a scene of its own uses the active one.
Character* MountShopFigure(Element& popup, Element*& figure) {
    Scene* own = popup.GetScene();
    Scene& scene = own ? *own : SceneManager::Instance().ActiveScene();
    Element* world = nullptr;
    for (const auto& root : scene.Roots()) {
        world = root->Name() == kFigureWorld ? root.get() : root->FindDescendant(kFigureWorld);
        if (world) break;
    }
    if (!world) world = &scene.CreateRoot(kFigureWorld);
    figure = world->FindDescendant(kFigureName);
    if (!figure) {
        figure = &world->CreateChild(kFigureName);
        figure->usesRect = false;
        // Where the editor stands its figure, so the camera frames both alike.
        if (Element* editor = world->FindDescendant("editorCharacter")) {
            figure->localPosition = editor->localPosition;
            figure->localScale = editor->localScale;
        } else {
            figure->localPosition = {0.0f, -4.75f};
            figure->localScale = {0.0094f, 0.0094f, 1.0f};
        }
        // A new figure stays out of sight until ShowShopFigure activates it.
        figure->SetActive(false);
    }
    Character* character = MainCharacter::Mount(*figure);
    if (!character) Log::Error("Shop: no figure to dress; sets are shown without their model");
    return character;
}

// Activates the figure first, then asks the camera for a target as large as the image's element.
// Without a camera or an image the figure is still activated.
void ShowShopFigure(Element* figure, RawImage* image) {
    if (figure) figure->SetActive(true);
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    if (camera && image) {
        RenderTarget* target = camera->CreateTexture(image->GetElement().Size());
        image->texture = target ? target->ColorTexture() : nullptr;
    }
}

// Takes the steps of ShowShopFigure back in reverse, so the image no longer points at the texture
// when its target is released.
void HideShopFigure(Element* figure, RawImage* image) {
    if (image) image->texture = nullptr;
    if (RenderTextureCamera* camera = RenderTextureCamera::Instance()) camera->ReleaseTexture();
    if (figure) figure->SetActive(false);
}

// ---------------------------------------------------------------- GachaConfirm
void GachaConfirm::BindFields(TemplateBinder& b) {
    // The fields start out null, which is why the methods test each one before using it.
    b.Field("cookie", cookie);
    b.Field("message", message);
    b.Field("noButton", noButton);
    b.Field("yesButton", yesButton);
}

void GachaConfirm::InitializeSelf() {
    if (noButton) noButton->onPointerClick = [this] { Close(); };
    if (yesButton) yesButton->onPointerClick = [this] {
        // Closed first: what the answer opens (a reward, the shortage box) comes in front.
        auto submit = std::move(onSubmit);
        // A moved-from std::function may still hold something, so it is emptied explicitly. This
        // comes before the call, because the answer may open this popup again and set a new
        // onSubmit.
        onSubmit = nullptr;
        Close();
        if (submit) submit();
    };
}

// Only shows the cost; whether the player can pay is left to `submit`. Answering no doesn't run
// the action, and the next opening replaces it.
void GachaConfirm::Open(const std::string& messageText, std::function<void()> submit, int requireCookieCount) {
    Open();
    if (message) message->SetText(messageText);
    onSubmit = std::move(submit);
    if (cookie) cookie->SetText(std::to_string(requireCookieCount));
}

// ---------------------------------------------------------------- GetItemSlot
void GetItemSlot::BindFields(TemplateBinder& b) {
    b.Field("money", money);
    b.Field("icon", icon);
    b.Field("count", count);
    b.Field("moneyAmount", moneyAmount);
}

void GetItemSlot::Initialize(const PartsData& part, bool isScaleUp, bool isDyeing) {
    // A slot is reused between rewards, so what an earlier one switched on is hidden first.
    if (money) money->SetActive(false);
    if (count) count->GetElement().SetActive(false);
    if (icon) {
        icon->SetSprite(IconOf(part));
        const float s = isScaleUp ? 1.6f : 1.0f;
        icon->GetElement().localScale = {s, s, 1.0f};
    }
    // A dyed part ends here with its count hidden, as dyeing adds no extra copy to announce.
    if (isDyeing || !count) return;
    const SaveData* save = SaveData::Instance();
    const auto it = save ? save->ItemExtraCount().find(part.TypeId()) : std::map<int, int>::const_iterator{};
    // `save` is tested first: without a save, `it` is a default iterator that must not be compared
    // with anything. The count appears only for 1 or more.
    if (save && it != save->ItemExtraCount().end() && it->second > 0) {
        // The token is set before Tr is called, so that the text can take up the new number.
        Localization::Instance().SetToken("ExtraCount", std::to_string(it->second));
        count->SetText(Tr("Common/ExtraCount"));
        count->GetElement().SetActive(true);
    }
}

// Backgrounds show no extra count, so the count stays hidden whatever the save holds.
void GetItemSlot::Initialize(const BackgroundData& item, bool isScaleUp) {
    if (money) money->SetActive(false);
    if (count) count->GetElement().SetActive(false);
    if (!icon) return;
    AssetLoader* loader = AssetLoader::Instance();
    icon->SetSprite(loader ? loader->GetBackgroundIconSprite(item.IconPath()) : nullptr);
    const float s = isScaleUp ? 1.6f : 1.0f;
    icon->GetElement().localScale = {s, s, 1.0f};
}

// A currency amount is always drawn at 1.6, the size of a single item, and shows its number in
// moneyAmount instead of the extra count.
void GetItemSlot::Initialize(MoneyType type, int amount) {
    if (count) count->GetElement().SetActive(false);
    if (icon) {
        AssetLoader* loader = AssetLoader::Instance();
        icon->SetSprite(loader ? loader->GetUISprite(MoneySprite(type)) : nullptr);
        icon->GetElement().localScale = {1.6f, 1.6f, 1.0f};
    }
    if (money) money->SetActive(true);
    // Grouped as the wallet writes it, so the two read alike.
    if (moneyAmount) moneyAmount->SetText("+" + GroupedAmount(amount));
}

// ---------------------------------------------------------------- GetDyeingColorSlot
void GetDyeingColorSlot::BindFields(TemplateBinder& b) {
    b.Field("color", color);
    b.Field("newMark", newMark);
}

void GetDyeingColorSlot::Initialize(const ColorVariationData& variation, bool isNew) {
    // A colour that can't be parsed leaves the dot as it was. Alpha is fixed at 1, so the dot is
    // opaque.
    if (color)
        if (auto c = ParseTableColor(variation.Color1())) color->color = {c->r, c->g, c->b, 1.0f};
    if (newMark) newMark->SetActive(isNew);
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
    if (onceMoreButton10) onceMoreButton10->onPointerClick = [this] {
        Close();
        // The boutique is looked up again at the click, since it may have closed after the button
        // was shown.
        if (Boutique* boutique = Boutique::Instance(); boutique && boutique->IsOpened()) boutique->GachaTenTimes(false);
    };
    // Emptied first so that collecting again can't list a slot twice. The order found here is the
    // order in which a ten-draw fills the slots.
    multipleItemSlots.clear();
    if (multipleItems) multipleItems->FindAllInChildren<GetItemSlot>(multipleItemSlots, true);
    if (singleItem) singleItemSlot = singleItem->FindInChildren<GetItemSlot>();
}

// Opens without an intro, so `closed` goes straight into onClosed and the single slot is filled at
// once.
void GetItem::Open(MoneyType type, int amount, std::function<void()> closed) {
    Open();
    StopGlow();
    // An earlier intro left running would end later, replace onClosed with the empty
    // pendingClosed_ and bring up its own reward over this one.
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

// Common opening for items. Reads tenDraw_ to choose the buttons, so callers set it beforehand.
// `show` reveals the reward and runs after the intro, or at once when there is no effect element.
void GetItem::Begin(bool dyeing, std::function<void()> closed, std::function<void()> show) {
    Open();
    StopGlow();
    if (intro_) intro_->Kill();
    // OnClosed prefers onClosed over pendingClosed_, so an old action left here would run in place
    // of the new one.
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
    // Moving the action to onClosed marks the intro as over; the glow starts and the reward
    // appears in the same step.
    auto finish = [this, show = std::move(show)] {
        onClosed = std::move(pendingClosed_);
        pendingClosed_ = nullptr;
        StartGlow();
        show();
    };
    if (!grow) {
        finish();
        return;
    }
    // With a scale of 1 the effect grows from 0.1 to 1 in 0.2 seconds, and only then does `finish`
    // run.
    intro_ = Tween::FromTo<glm::vec3>([grow](glm::vec3 s) { grow->localScale = s; }, normal * 0.1f, normal, kIntroSeconds);
    intro_->SetUpdate(true).SetLink(LifeToken()).OnComplete(std::move(finish));
}

void GetItem::Open(int itemId, std::function<void()> closed) {
    tenDraw_ = false;
    // The id is captured by value, because the lambda usually runs after this method has returned.
    Begin(false, std::move(closed), [this, itemId] {
        if (singleItem) singleItem->SetActive(true);
        if (!singleItemSlot) return;
        // Parts are tried before backgrounds, so an id found in both tables is shown as a part.
        if (const PartsData* part = PartsData::Find(itemId)) singleItemSlot->Initialize(*part, true, false);
        else if (const BackgroundData* bg = BackgroundData::Find(itemId)) singleItemSlot->Initialize(*bg, true);
        else Log::Error("GetItem: " + std::to_string(itemId) + " is neither a part nor a background item");
    });
}

void GetItem::Open(const std::vector<int>& itemIds, std::function<void()> closed) {
    tenDraw_ = true;
    Begin(false, std::move(closed), [this, itemIds] {
        if (multipleItems) multipleItems->SetActive(true);
        std::size_t shown = 0;
        // Ids that are no part are passed over without using up a slot, and ids beyond the last
        // slot are dropped. With ten slots and ten ids, one of them unknown, nine slots fill
        // without a gap.
        for (int id : itemIds) {
            const PartsData* part = PartsData::Find(id);
            if (!part || shown >= multipleItemSlots.size()) continue;
            multipleItemSlots[shown]->GetElement().SetActive(true);
            multipleItemSlots[shown++]->Initialize(*part, false, false);
        }
        // Hides slots an earlier, longer list may have left on; for an empty list that is all of
        // them.
        for (std::size_t i = shown; i < multipleItemSlots.size(); ++i) multipleItemSlots[i]->GetElement().SetActive(false);
    });
}

void GetItem::Open(int itemId, const std::set<int>& colorIds, std::function<void()> closed) {
    tenDraw_ = false;
    // The dots stand for all variations of the part, not only the gained ones: with five
    // variations and two ids in colorIds, five dots show and two carry the new mark.
    Begin(true, std::move(closed), [this, itemId, colorIds] {
        if (singleItem) singleItem->SetActive(true);
        const PartsData* part = PartsData::Find(itemId);
        if (singleItemSlot && part) singleItemSlot->Initialize(*part, true, true);
        std::vector<GetDyeingColorSlot*> dots;
        if (dyeingColors) dyeingColors->FindAllInChildren<GetDyeingColorSlot>(dots, true);
        const auto* variations = ColorVariationManager::Instance().GetData(itemId);
        std::size_t i = 0;
        if (variations)
            for (const ColorVariationData* v : *variations) {
                // Variations beyond the number of dots are left out.
                if (i >= dots.size()) break;
                dots[i]->GetElement().SetActive(true);
                dots[i++]->Initialize(*v, colorIds.contains(v->Key()));
            }
        for (; i < dots.size(); ++i) dots[i]->GetElement().SetActive(false);
    });
}

void GetItem::StartGlow() { glow_ = Spin(effectImage, LifeToken()); }

void GetItem::StopGlow() {
    // Killed before the pointer is dropped, so the old tween can't go on turning the image once it
    // is set upright.
    if (glow_) glow_->Kill();
    glow_.reset();
    if (effectImage) effectImage->GetElement().localRotation = 0.0f;
}

void GetItem::OnClosed() {
    StopGlow();
    // Closed during the intro: the closing action still runs, so no mission report is lost.
    if (intro_ && intro_->IsActive()) intro_->Kill();
    // The action sits in onClosed once the intro has ended, and in pendingClosed_ before that.
    auto action = onClosed ? std::move(onClosed) : std::move(pendingClosed_);
    // Both are cleared before the action runs: it may open this popup again, and clearing
    // afterwards would wipe the new closing action.
    onClosed = nullptr;
    pendingClosed_ = nullptr;
    if (action) action();
}

// ---------------------------------------------------------------- GetSetItem
void GetSetItemCollected::BindFields(TemplateBinder& b) { b.Field("completed", completed); }
void GetSetItemCollected::Initialize(bool isCompleted) {
    if (completed) completed->SetActive(isCompleted);
}

void GetSetItem::BindFields(TemplateBinder& b) {
    b.Field("characterImage", characterImage);
    b.Field("collectedCountRoot", collectedCountRoot);
    b.Field("collectedText", collectedText);
    b.Field("confirmButton", confirmButton);
    b.Field("effectImage", effectImage);
    b.Field("itemSlot", itemSlot);
}

void GetSetItem::InitializeSelf() {
    if (confirmButton) confirmButton->onPointerClick = [this] { Close(); };
    // Mounted once here, so Show can dress the model before the popup has drawn it. A null
    // character is allowed; the set's icon and count still appear.
    character = MountShopFigure(GetElement(), figure);
}

// Starts a sequence that shows one part per opening. `prevPurchased` is what was owned before
// these parts were gained. An empty list opens nothing and doesn't call `closed`.
void GetSetItem::Open(const std::vector<int>& ids, const std::set<int>& prevPurchased, std::function<void()> closed) {
    if (ids.empty()) return;
    itemIds = ids;
    prevPurchasedItems = prevPurchased;
    Open(itemIds.front(), std::move(closed));
}

void GetSetItem::Open(int partsId, std::function<void()> closed) {
    if (!IsOpened()) Open();
    onClosed = std::move(closed);
    // Within a sequence each part counts from its own turn. Say a set of four had one part owned,
    // and two more were just bought: the popups read 2 / 4, then 3 / 4. Counting from a save that
    // already holds both would give 3 / 4 twice.
    if (prevPurchasedItems) prevPurchasedItems->insert(partsId);
    Show(partsId);
}

void GetSetItem::Show(int partsId) {
    const PartsData* part = PartsData::Find(partsId);
    // An unknown id leaves the popup open with whatever it showed before.
    if (!part) {
        Log::Error("GetSetItem: " + std::to_string(partsId) + " is no part");
        return;
    }
    if (itemSlot) itemSlot->Initialize(*part, false, false);
    const int s = part->SetIndex();
    if (character) character->Reset(s, true);
    const SaveData* save = SaveData::Instance();
    int n = 0, k = 0;
    for (const PartsData& r : PartsData::All()) {
        // Parts belong together only when both the set index and the boutique index match.
        if (r.SetIndex() != s || r.BoutiqueIndex() != part->BoutiqueIndex()) continue;
        // Runs for parts not yet owned too, so the model wears the whole set. The last argument is
        // false only for the part being announced.
        if (character) character->SetParts(r.TypeId(), FirstVariation(r.TypeId()), r.TypeId() != partsId);
        ++n;
        // Outside a sequence prevPurchasedItems is empty and the save decides; without a save
        // nothing counts as owned.
        const bool owned = prevPurchasedItems ? prevPurchasedItems->contains(r.TypeId())
                                              : save && save->PurchasedItems().contains(r.TypeId());
        k += owned ? 1 : 0;
    }
    if (character) character->PlayIdleAnimation(0);
    for (int i = 0; collectedCountRoot && i < n; ++i) {
        // Marks are kept between openings, and new ones are made only when this set needs more
        // than any before it.
        if (static_cast<std::size_t>(i) >= collectedItemMarks.size()) {
            Element* e = Templates::Instance().Instantiate("GetSetItemCollected", collectedCountRoot);
            GetSetItemCollected* mark = e ? e->Find<GetSetItemCollected>() : nullptr;
            if (!mark) break;
            collectedItemMarks.push_back(mark);
        }
        collectedItemMarks[static_cast<std::size_t>(i)]->GetElement().SetActive(true);
        // The marks show a number, not particular parts: with 3 of 5 owned the first three are
        // filled, whichever parts those are.
        collectedItemMarks[static_cast<std::size_t>(i)]->Initialize(i < k);
    }
    // Hides marks left from a larger set: after a set of six, a set of four turns marks 4 and 5
    // off.
    for (std::size_t i = static_cast<std::size_t>(std::max(n, 0)); i < collectedItemMarks.size(); ++i)
        collectedItemMarks[i]->GetElement().SetActive(false);
    if (collectedText) collectedText->SetText(std::to_string(k) + " / " + std::to_string(n));
    collected_ = k;
    setSize_ = n;
    // Kept for OnClosed, which reports the mission only for a complete set.
    isCollectCompleted = n > 0 && k == n;
}

void GetSetItem::OnOpened() {
    // The camera's target is taken only while the popup is open; OnClosed gives it back.
    ShowShopFigure(figure, characterImage);
    glow_ = Spin(effectImage, LifeToken());
}

void GetSetItem::OnClosed() {
    if (glow_) glow_->Kill();
    HideShopFigure(figure, characterImage);
    if (!itemIds.empty()) {
        // Removes the part just shown. With {7, 9}, closing 7 leaves {9} and opens again; closing
        // 9 leaves nothing, and the closing action gets its turn.
        itemIds.erase(itemIds.begin());
        if (!itemIds.empty()) {
            // The next part of the sequence; the closing action waits for the last one.
            auto closed = std::move(onClosed);
            // Open writes to the members these values come from, so it is given copies.
            const std::vector<int> rest = itemIds;
            const std::set<int> prev = prevPurchasedItems.value_or(std::set<int>{});
            Open(rest, prev, std::move(closed));
            return;
        }
        // Ends the sequence, so a later opening for a single part reads ownership from the save
        // again.
        prevPurchasedItems.reset();
    }
    auto action = std::move(onClosed);
    // Cleared before the action gets to run, since it may open this popup again with an action of
    // its own.
    onClosed = nullptr;
    const bool completed = isCollectCompleted;
    // For a complete set the action is handed to the report instead of being called here.
    if (completed) MissionReports::ReportProgress(MissionKind::CollectSetParts, 1, std::move(action));
    else if (action) action();
}

// ---------------------------------------------------------------- MessageBoxWithStore
void MessageBoxWithStore::BindFields(TemplateBinder& b) {
    b.Field("title", title);
    b.Field("message", message);
    b.Field("storeMessage", storeMessage);
    b.Field("noButtonText", noButtonText);
    b.Field("gotoStoreButton", gotoStoreButton);
    b.Field("noButton", noButton);
    b.Field("yesButton", yesButton);
}

void MessageBoxWithStore::InitializeSelf() {
    if (yesButton) yesButton->onPointerClick = [this] {
        if (!onAccept) {
            Close();
            return;
        }
        // Called through a copy: the answer may open this box again, which replaces onAccept while
        // it is still running.
        auto accept = onAccept;
        // A false answer keeps the box open, so the player can try again, go to the store or
        // decline.
        if (accept()) Close();
    };
    if (noButton) noButton->onPointerClick = [this] { Close(); };
    if (gotoStoreButton) gotoStoreButton->onPointerClick = [this] {
        Close();
        if (Store* store = Store::Instance()) store->Open();
    };
}

// The notice form: no remains the only answer beside the store, so it carries the accept label.
void MessageBoxWithStore::Open(const std::string& titleText, const std::string& messageText, const std::string& storeText) {
    Open();
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
    if (storeMessage) storeMessage->SetText(storeText);
    // Drops the answer of an earlier offer, which would otherwise stay behind the hidden button.
    onAccept = nullptr;
    if (yesButton) yesButton->GetElement().SetActive(false);
    if (noButtonText) noButtonText->SetText(Tr("MessageBox/Accept"));
}

void MessageBoxWithStore::Open(const std::string& titleText, const std::string& messageText, const std::string& storeText,
                               std::function<bool()> accept) {
    // The notice form clears onAccept and hides the yes button, so both have to be set after this
    // call.
    Open(titleText, messageText, storeText);
    onAccept = std::move(accept);
    if (yesButton) yesButton->GetElement().SetActive(true);
    if (noButtonText) noButtonText->SetText(Tr("MessageBox/No"));
}

void MessageBoxWithStore::OpenToGetCookies(const std::string& titleText) {
    // The result of ShowCookieAd decides whether the box closes on yes.
    Open(titleText, Tr("Common/GetCookie"), Tr("MessageBox/GoToBuyCookies"), [this] { return ShowCookieAd(); });
}

void MessageBoxWithStore::OpenShortage(MoneyType type) {
    MessageBoxWithStore* box = Instance();
    if (!box) return;
    // Cookies alone get an offer; clovers get a notice, and any other type falls through to the
    // potion notice.
    if (type == MoneyType::Cookie) box->OpenToGetCookies(Tr("Common/NotEnoughCookie"));
    else if (type == MoneyType::Clover)
        box->Open(Tr("Common/NotEnoughClover"), Tr("Common/GetCloverInfo"), Tr("MessageBox/GoToBuyClovers"));
    else box->Open(Tr("Shop/NotEnoughPotion"), Tr("Shop/GetPotionInfo"), Tr("Shop/GoToBuyPotions"));
}

// Loads, shows and pays in callbacks. True means only that loading was asked for: the box then
// closes, and the advertisement appears once it is ready.
bool MessageBoxWithStore::ShowCookieAd() {
    // A reward left over from an earlier advertisement must not pay for this one.
    rewardEarned = false;
    rewardedAd = Services::Ads().CreateRewarded("free_cookies");
    if (!rewardedAd) return false;
    // The callbacks may arrive after the box is gone, so they test this token before they touch
    // `self`.
    std::weak_ptr<void> life = LifeToken();
    MessageBoxWithStore* self = this;
    rewardedAd->onLoaded = [self, life] {
        if (!life.expired() && self->rewardedAd) self->rewardedAd->Show();
    };
    // Earning only sets the flag; the payout waits for the closing. An advertisement closed
    // without a reward therefore pays nothing.
    rewardedAd->onEarnedReward = [self, life] {
        if (!life.expired()) self->rewardEarned = true;
    };
    rewardedAd->onClosed = [self, life] {
        if (life.expired() || !self->rewardEarned) return;
        // Cleared before the payout is scheduled, so a second closing call can't pay again.
        self->rewardEarned = false;
        // The payout waits a moment after the advertisement has gone.
        Tween::DelayedCall(kRewardPayoutDelay, [] {
            SaveData* save = SaveData::Instance();
            if (!save) return;
            // Credited before the popup opens, so the cookies don't depend on how or whether it is
            // closed.
            save->Credit(MoneyType::Cookie, GameConst::GetCookieAmount);
            // Runs when the reward popup closes, or right away when there is no such popup.
            auto report = [] { MissionReports::ReportProgress(MissionKind::GetFreeCookies, 1); };
            if (GetItem* popup = GetItem::Instance()) popup->Open(MoneyType::Cookie, GameConst::GetCookieAmount, report);
            else report();
        })->SetLink(life);
    };
    // Called last: a load that finishes at once has to find its callbacks in place.
    rewardedAd->Load();
    return true;
}

}  // namespace pelloria
