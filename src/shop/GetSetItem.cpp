/*
 * Presents set parts one at a time on a figure wearing the whole set, with a count of the parts
 * owned. A list of ids works as a queue: Open shows the front one, and each closing removes it and
 * opens the popup again with the rest. The caller's closing action travels along and is used only
 * after the last part. During a queue, ownership is counted from prevPurchasedItems, which grows
 * by each part shown, so the count rises step by step instead of starting at the final total.
 */
#include "shop/GetSetItem.h"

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
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopFigure.h"
#include "shop/Store.h"

namespace pelloria {

namespace {

// The key of the part's first colour variation, or 0 when it has none; Show dresses the figure
// with it.
int FirstVariation(int partsId) {
    const auto* v = ColorVariationManager::Instance().GetData(partsId);
    return v && !v->empty() ? v->front()->Key() : 0;
}

// Turns `image` a full turn clockwise every few seconds, each turn going on from the last.

}  // namespace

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
    // The figure is mounted once. Later openings only show or hide it, and Show dresses it anew
    // for each part.
    character = MountShopFigure(GetElement(), figure);
}

// Needs at least one id: an empty list returns before anything opens, and `closed` is not run.
void GetSetItem::Open(const std::vector<int>& ids, const std::set<int>& prevPurchased, std::function<void()> closed) {
    if (ids.empty()) return;
    itemIds = ids;
    prevPurchasedItems = prevPurchased;
    Open(itemIds.front(), std::move(closed));
}

void GetSetItem::Open(int partsId, std::function<void()> closed) {
    if (!IsOpened()) Open();
    onClosed = std::move(closed);
    // Inserted before Show counts, so the new part is included. With part 4 owned and 5 and 6
    // drawn, the first showing counts {4, 5} and the second {4, 5, 6}. A repeated part leaves the
    // count as it was.
    if (prevPurchasedItems) prevPurchasedItems->insert(partsId);
    Show(partsId);
}

void GetSetItem::Show(int partsId) {
    const PartsData* part = PartsData::Find(partsId);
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
        // A part belongs to the set only when both its set index and its boutique index match.
        if (r.SetIndex() != s || r.BoutiqueIndex() != part->BoutiqueIndex()) continue;
        // The last argument is false for the new part alone, which is what sets it off in colour
        // from the grey rest.
        if (character) character->SetParts(r.TypeId(), FirstVariation(r.TypeId()), r.TypeId() != partsId);
        ++n;
        // A snapshot takes precedence over the save even when it is empty; an empty one means that
        // nothing was owned before.
        const bool owned = prevPurchasedItems ? prevPurchasedItems->contains(r.TypeId())
                                              : save && save->PurchasedItems().contains(r.TypeId());
        k += owned ? 1 : 0;
    }
    if (character) character->PlayIdleAnimation(0);
    // Marks are created on demand and kept for later sets. They show a quantity, not particular
    // parts: with 3 of 5 owned, marks 0 to 2 are lit and 3 and 4 are not.
    for (int i = 0; collectedCountRoot && i < n; ++i) {
        if (static_cast<std::size_t>(i) >= collectedItemMarks.size()) {
            Element* e = Templates::Instance().Instantiate("GetSetItemCollected", collectedCountRoot);
            GetSetItemCollected* mark = e ? e->Find<GetSetItemCollected>() : nullptr;
            if (!mark) break;
            collectedItemMarks.push_back(mark);
        }
        collectedItemMarks[static_cast<std::size_t>(i)]->GetElement().SetActive(true);
        collectedItemMarks[static_cast<std::size_t>(i)]->Initialize(i < k);
    }
    // Going from a set of six to one of four hides marks 4 and 5.
    for (std::size_t i = static_cast<std::size_t>(std::max(n, 0)); i < collectedItemMarks.size(); ++i)
        collectedItemMarks[i]->GetElement().SetActive(false);
    if (collectedText) collectedText->SetText(std::to_string(k) + " / " + std::to_string(n));
    collected_ = k;
    setSize_ = n;
    isCollectCompleted = n > 0 && k == n;
}

void GetSetItem::OnOpened() {
    ShowShopFigure(figure, characterImage);
    glow_ = SpinGlow(effectImage, LifeToken());
}

void GetSetItem::OnClosed() {
    if (glow_) glow_->Kill();
    HideShopFigure(figure, characterImage);
    if (!itemIds.empty()) {
        itemIds.erase(itemIds.begin());
        if (!itemIds.empty()) {
            // The next part of the sequence; the closing action waits for the last one.
            auto closed = std::move(onClosed);
            // Open assigns its arguments to these same members, so it is given copies.
            const std::vector<int> rest = itemIds;
            const std::set<int> prev = prevPurchasedItems.value_or(std::set<int>{});
            Open(rest, prev, std::move(closed));
            return;
        }
        // The queue is finished. Dropping the snapshot makes a later opening for a single part
        // count from the save again.
        prevPurchasedItems.reset();
    }
    auto action = std::move(onClosed);
    onClosed = nullptr;
    const bool completed = isCollectCompleted;
    // For a completed set the closing action is handed to the mission report instead of being
    // called here.
    if (completed) MissionReports::ReportProgress(MissionKind::CollectSetParts, 1, std::move(action));
    else if (action) action();
}

}  // namespace pelloria
