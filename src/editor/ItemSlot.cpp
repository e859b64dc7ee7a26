/*
 * Runs one slot of a part list and turns a tap into wearing, buying or taking off. A tap on a held
 * part goes through Select to the selector, which changes the figure and calls back OnSelected or
 * Deselect. A tap on a part not held goes through the purchase, which ends in a redraw and leaves
 * the part off the figure. The selector thus decides what is selected, while the slot keeps the
 * flag, the price and the colour id. One of the Initialize methods must run first, as a slot
 * without a selector ignores taps.
 */
#include "editor/ItemSlot.h"

#include <string>

#include "app/PushManager.h"
#include "app/AssetLoader.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "character/ColorVariationManager.h"
#include "data/PartsData.h"
#include "editor/EditorRequests.h"
#include "editor/PartPurchase.h"
#include "editor/PartsItemSelector.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {
// A part without an entry and one with an empty list count alike as having no variations.
bool HasVariations(int partsTypeId) {
    const auto* v = ColorVariationManager::Instance().GetData(partsTypeId);
    return v && !v->empty();
}
void Show(Element* e, bool on) {
    if (e) e->SetActive(on);
}
}  // namespace

void ItemSlot::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Optional("cookieMark", cookieMark);
    b.Optional("priceText", priceText);
    b.Optional("dyeable", dyeable);
    b.Optional("newMark", newMark);
    b.Optional("selected", selected);
    b.Optional("debugText", debugText);
}

void ItemSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { OnClickedButton(); };
    Show(selected, false);
    Show(newMark, false);
}

// An id without part data skips the loader, clears the icon and shows its own number as the debug
// text, so an unknown 123 reads "123".
void ItemSlot::SetPartIcon(int partsTypeId) {
    const PartsData* p = PartsData::Find(partsTypeId);
    const std::string path = p ? p->IconPath() : std::to_string(partsTypeId);
    const Sprite* s = nullptr;
    if (AssetLoader* loader = AssetLoader::Instance(); loader && p) s = loader->GetCharacterIconSprite(path);
    if (icon) icon->SetSprite(s);
    // A missing icon still leaves a working slot that says which picture it lacks.
    if (debugText) {
        debugText->GetElement().SetActive(s == nullptr);
        debugText->SetText(s ? std::string() : path);
    }
}

// Slots are reused from one tab to the next, so what depends on the part is set again here. The
// selection is left alone: SetItemSlots follows with OnSelected or Deselect.
void ItemSlot::Initialize(PartsItemSelector* selector, int partsTypeId, int cookiePrice) {
    itemSelector = selector;
    isPartsSlot = true;
    typeId = partsTypeId;
    requireCookie = cookiePrice;
    SetPartIcon(partsTypeId);
    Show(dyeable, HasVariations(partsTypeId));
    Refresh();
}

void ItemSlot::Initialize(int partsTypeId) {
    // Having no selector is what makes the slot display-only: taps return at once, and Refresh
    // hides the price and the new mark.
    itemSelector = nullptr;
    isPartsSlot = false;
    typeId = partsTypeId;
    requireCookie = 0;
    SetPartIcon(partsTypeId);
    Show(cookieMark, false);
    Show(dyeable, HasVariations(partsTypeId));
    Deselect();
    Refresh();
}

void ItemSlot::Refresh() {
    // A free part counts as held in PartsItemSelector::HasPart, so it shows no price even before
    // it is in the save.
    const bool priced = itemSelector && !itemSelector->HasItem(typeId);
    Show(cookieMark, priced);
    if (priceText) {
        priceText->GetElement().SetActive(priced);
        priceText->SetText(std::to_string(requireCookie));
    }
    const SaveData* save = SaveData::Instance();
    Show(newMark, itemSelector && save && save->NewPartsItems().count(typeId) > 0);
}

void ItemSlot::OnClickedButton() {
    if (!itemSelector) return;
    if (!isSelected) {
        if (itemSelector->HasItem(typeId)) {
            Select(0);
        } else {
            StartCookiePurchase();
        }
        return;
    }
    // The slot is already selected, so this tap takes the part off again.
    if (!isPartsSlot) return;
    auto* parts = dynamic_cast<PartsItemSelector*>(itemSelector);
    if (!parts) return;
    const PartsData* p = PartsData::Find(typeId);
    // Decorations of different kinds are worn together, so only this slot's kind is cleared.
    if (p && p->PartsSubType() == PartsSubType::Deco) {
        parts->ResetFaceDeco(p->FaceDecoType());
    } else {
        parts->ResetParts();
    }
}

// A colour id of 0 asks for the part's first variation: with the keys 7, 8 and 9 it becomes 7. An
// editor part without variations ends with 0, whatever was asked for.
void ItemSlot::Select(int selectedColorId) {
    if (isPartsSlot) {
        const auto* v = ColorVariationManager::Instance().GetData(typeId);
        if (v && !v->empty()) {
            if (selectedColorId == 0) selectedColorId = v->front()->Key();
            // Stored before the bar and the selector are called, since OnSelectedItemSlot reads it
            // back to tell whether the bar is open.
            selectedColorVariationId = selectedColorId;
            EditorRequests::RequestOpenColorVariations(this);
        } else {
            selectedColorVariationId = 0;
            EditorRequests::RequestCloseColorVariations(true);
        }
    }
    if (itemSelector) itemSelector->OnSelectedItemSlot(this, selectedColorVariationId);
    SaveData* save = SaveData::Instance();
    if (save && save->ViewedItem(typeId)) {
        if (itemSelector) itemSelector->RefreshNewMark(typeId);
        Refresh();
    }
}

// Sets the flag and the mark without calling the selector, so the selector can use it from inside
// OnSelectedItemSlot without starting a loop.
void ItemSlot::OnSelected() {
    isSelected = true;
    Show(selected, true);
}

void ItemSlot::Deselect() {
    isSelected = false;
    Show(selected, false);
}

void ItemSlot::OnSelectedColor(int colorVariationId) {
    // Choosing the same colour again must stop here, because ChangePartsItem records a look for
    // undo on each call.
    if (colorVariationId == selectedColorVariationId) return;
    selectedColorVariationId = colorVariationId;
    if (auto* parts = dynamic_cast<PartsItemSelector*>(itemSelector)) parts->ChangePartsItem(typeId, colorVariationId);
}

void ItemSlot::StartCookiePurchase() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // Having exactly the price is enough: with a price of 30, 30 cookies go on to the question and
    // 29 do not.
    if (save->variables.Cookie.Value() < requireCookie) {
        EditorRequests::RequestNotEnoughCookies(Tr("Common/NotEnoughCookie"));
        return;
    }
    // The answer can come after the slot is gone. The handle then gives null and the purchase is
    // dropped, where a captured this would dangle.
    Handle<ItemSlot> self(this);
    EditorRequests::RequestConfirmPurchase(Tr("Common/GetItem"), requireCookie, [self] {
        if (ItemSlot* s = self.Get()) s->CompletePurchase();
    });
}

void ItemSlot::CompletePurchase() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // The balance may have moved while the question was up.
    const PartPurchaseResult bought = PurchasePartWithCookies(*save, typeId, requireCookie);
    if (bought == PartPurchaseResult::NotEnoughCookies) {
        EditorRequests::RequestNotEnoughCookies(Tr("Common/NotEnoughCookie"));
        return;
    }
    // A spare copy skips the event and the tab marks, yet still gets the reward popup and counts
    // for the mission.
    if (bought == PartPurchaseResult::Bought) {
        AnalyticsEvents::Send("purchase_item", {{"purchase_item_id", std::to_string(typeId)}});
        if (itemSelector) itemSelector->RefreshNewMark(typeId);
    }
    // The action captures nothing of the slot, so the progress is reported even if the slot is
    // gone by the time the popup closes.
    EditorRequests::RequestItemReward(typeId, [] { MissionReports::ReportProgress(MissionKind::GetPartsWithCookies, 1); });
    // Takes the price away now that the part is held. Wearing it needs another tap.
    Refresh();
}

}  // namespace pelloria
