/*
 * Runs the screens around a Background: the list of saved slots, the editor popup, and its item
 * panel with purchases. BackgroundSelector opens BackgroundEditor with a record or with slot 0 for
 * a new scene; the editor resets and fills its Background, then points the item panel at it. Panel
 * taps change the scene directly, while touches, edits and deletions reach the editor as the
 * scene's host. Closing empties the scene and returns to the studio or the list, so saving has to
 * happen before. Panel slots and background cards are pooled: reused on each refill, with spare
 * ones hidden.
 */
#include "studio/BackgroundEditor.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "character/Thumbnail.h"
#include "data/BackgroundData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "studio/Entity.h"
#include "studio/SceneRules.h"
#include "studio/Studio.h"
#include "studio/StudioRequests.h"

namespace pelloria {

namespace {
// Lets callers pass elements that a template may lack, such as the optional cookieMark and
// damagedNotice.
void ShowElement(Element* e, bool on) {
    if (e) e->SetActive(on);
}
// Tab icons of the five kinds of background item, in their order.
constexpr const char* kKindIcons[] = {"icon_bg_203", "icon_obj_1001", "icon_letter_a", "icon_pet_3001", "icon_mark_5001"};
}  // namespace

// ---- SceneItemSlot ----

void SceneItemSlot::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Field("selected", selected);
    b.Optional("cookieMark", cookieMark);
    b.Optional("priceText", priceText);
}

void SceneItemSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { OnClicked(); };
}

// Runs again each time the pooled slot is given another item, so every visible part is set anew,
// and the selected mark left by the previous item is cleared. The caller marks the current picture
// afterwards.
void SceneItemSlot::Initialize(int typeId, const Sprite* iconSprite, int requireCookie, bool owned,
                               std::function<void(SceneItemSlot&)> onChosen) {
    typeId_ = typeId;
    requireCookie_ = requireCookie;
    owned_ = owned;
    onChosen_ = std::move(onChosen);
    if (icon) icon->SetSprite(iconSprite);
    ShowElement(cookieMark, !owned);
    if (priceText) priceText->SetText(std::to_string(requireCookie));
    SetSelected(false);
}

void SceneItemSlot::SetSelected(bool on) { ShowElement(selected, on); }

// Buying does not choose the item: after a purchase the player taps once more to use it.
void SceneItemSlot::OnClicked() {
    if (!owned_) {
        Buy();
        return;
    }
    if (onChosen_) onChosen_(*this);
}

// Checks the balance, asks, then checks again once the player agrees. The comparison is strict, so
// 30 cookies are enough for a price of 30 and 29 are not.
void SceneItemSlot::Buy() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    if (save->variables.Cookie.Value() < requireCookie_) {
        StudioRequests::RequestNotEnoughCookies(Tr("Common/NotEnoughCookie"));
        return;
    }
    // The answer arrives later, when this slot may be gone; the handle then gives null and nothing
    // is charged.
    Handle<SceneItemSlot> self(this);
    StudioRequests::RequestConfirmPurchase(Tr("Common/GetItem"), requireCookie_, [self] {
        SceneItemSlot* s = self.Get();
        SaveData* store = SaveData::Instance();
        if (!s || !store) return;
        // The balance may have moved while the question was up.
        if (store->variables.Cookie.Value() < s->requireCookie_) {
            StudioRequests::RequestNotEnoughCookies(Tr("Common/NotEnoughCookie"));
            return;
        }
        {
            // The cookies and the item land together or not at all.
            auto change = store->BeginChange();
            store->Debit(MoneyType::Cookie, s->requireCookie_);
            store->PurchaseItem(s->typeId_, false);
        }
        // Updates the slot in place, so the next tap reaches onChosen_ without refilling the
        // panel.
        s->owned_ = true;
        ShowElement(s->cookieMark, false);
        MissionReports::ReportProgress(MissionKind::GetPartsWithCookies, 1);
    });
}

// ---- BackgroundItemSelector ----

void ScrollWith(Element* content) {
    // The search starts at the parent, so a scroll view on the content element itself is not
    // considered. One that already has its content set keeps it.
    if (!content || !content->Parent()) return;
    if (auto* scroll = content->Parent()->FindInParents<ScrollRect>(); scroll && !scroll->content) scroll->content = content;
}

void BackgroundItemSelector::OnCreated() { ScrollWith(itemSlotsRoot); }

void BackgroundItemSelector::BindFields(TemplateBinder& b) {
    b.Field("mainCategoryRoot", mainCategoryRoot);
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Field("paletteButton", paletteButton);
}

// Free items, and ids without a row, count as owned. A priced item needs its id among the
// purchases, so without save data it counts as not owned.
bool BackgroundItemSelector::HasItem(int typeId) {
    const BackgroundData* row = BackgroundData::Find(typeId);
    if (!row || row->RequireCookie() == 0) return true;
    const SaveData* save = SaveData::Instance();
    return save && save->PurchasedItems().count(typeId) > 0;
}

// Called at every opening of the editor. Tabs are built only while mainButtons is empty; later
// calls just switch the scene and go back to the picture tab, which also refreshes the marks and
// prices.
void BackgroundItemSelector::Initialize(Background* scene) {
    background = scene;
    if (mainButtons.empty() && mainCategoryRoot) {
        if (paletteButton) paletteButton->onPointerClick = [this] { OnClickedPaletteButton(); };
        // The tab number serves both as index into kKindIcons and as BackgroundType value, so the
        // icon list and the enum must keep the same order and count.
        for (int t = 0; t < 5; ++t) {
            Element* e = Templates::Instance().Instantiate("SceneTab", mainCategoryRoot);
            auto* button = e ? e->Find<UIButton>() : nullptr;
            if (!button) break;
            e->SetName("mainTab" + std::to_string(t));
            if (Element* iconElement = e->FindDescendant("icon"))
                if (auto* img = iconElement->Find<UIImage>())
                    if (AssetLoader* loader = AssetLoader::Instance()) img->SetSprite(loader->GetBackgroundIconSprite(kKindIcons[t]));
            button->onPointerClick = [this, t] { SelectMainCategory(static_cast<BackgroundType>(t)); };
            mainButtons.push_back(button);
        }
    }
    SelectMainCategory(BackgroundType::BackgroundImage);
}

// Refills the pooled slots with the rows of one kind. If a tab with 12 items is followed by one
// with 5, the first 5 slots are set up again and the other 7 hidden; going back needs no new ones.
void BackgroundItemSelector::SelectMainCategory(BackgroundType type) {
    selectedMainCategory_ = type;
    for (std::size_t i = 0; i < mainButtons.size(); ++i)
        ShowElement(mainButtons[i]->GetElement().FindDescendant("selected"), static_cast<int>(i) == static_cast<int>(type));
    std::size_t used = 0;
    AssetLoader* loader = AssetLoader::Instance();
    for (const BackgroundData& row : BackgroundData::All()) {
        if (row.BackgroundType() != type || !itemSlotsRoot) continue;
        // Slots are made one at a time, only when the pool has run out; used never exceeds the
        // pool size, so the index below is valid.
        if (used == itemSlots.size()) {
            Element* e = Templates::Instance().Instantiate("SceneItemSlot", itemSlotsRoot);
            auto* slot = e ? e->Find<SceneItemSlot>() : nullptr;
            if (!slot) break;
            itemSlots.push_back(slot);
        }
        SceneItemSlot* slot = itemSlots[used];
        slot->GetElement().SetName("itemSlot" + std::to_string(used));
        slot->GetElement().SetActive(true);
        ++used;
        slot->Initialize(row.TypeId(), loader ? loader->GetBackgroundIconSprite(row.IconPath()) : nullptr,
                         row.RequireCookie(), HasItem(row.TypeId()), [this](SceneItemSlot& s) { OnSelectedItemSlot(s); });
        // Has to follow Initialize, which clears the mark.
        if (background && row.TypeId() == background->ImageTypeId()) slot->SetSelected(true);
    }
    for (std::size_t i = used; i < itemSlots.size(); ++i) itemSlots[i]->GetElement().SetActive(false);
    if (paletteButton) paletteButton->GetElement().SetActive(type == BackgroundType::Alphabet);
}

// A picture replaces the current one and moves the mark. Any other kind adds a new entity on each
// tap, so two taps on the same item place two of it.
void BackgroundItemSelector::OnSelectedItemSlot(SceneItemSlot& slot) {
    if (!background) return;
    if (selectedMainCategory_ == BackgroundType::BackgroundImage) {
        background->SetImage(slot.TypeId());
        for (SceneItemSlot* s : itemSlots) s->SetSelected(s == &slot);
        return;
    }
    Entity* entity = background->AddObject(slot.TypeId());
    if (!entity) return;
    // The new entity becomes the selection at once, and its element goes in front of its siblings,
    // as it does when touched by hand.
    background->OnSelectedEntity(entity);
    entity->GetElement().SetAsLastSibling();
    // A letter chosen here swaps the colour it got in Place for one drawn from LetterColors.
    if (selectedMainCategory_ == BackgroundType::Alphabet) {
        const auto& colors = scene::LetterColors;
        entity->ChangeColor(colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))]);
    }
}

void BackgroundItemSelector::OnClickedPaletteButton() {
    if (!background) return;
    // The palette calls back later, so both callbacks ask the handle whether this panel still
    // exists before they touch the scene. Once it is gone, reading gives a default colour and
    // picking does nothing.
    Handle<Component> self(this);
    Background* scene = background;
    StudioRequests::RequestPalette(
        "tabicon_48", scene, [self, scene] { return self.Get() ? scene->AlphabetColor() : Color{}; },
        [self, scene](const Color& c) {
            if (self.Get()) scene->SetAlphabetColor(c);
        });
}

// ---- BackgroundEditor ----

void BackgroundEditor::BindFields(TemplateBinder& b) {
    b.Field("background", background);
    b.Field("itemSelector", itemSelector);
    b.Field("closeButton", closeButton);
    b.Field("saveButton", saveButton);
}

void BackgroundEditor::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { OnClickedCloseButton(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickedSaveButton(); };
    // From here on the scene's text edits arrive in OnModifiedEntity.
    if (background) background->host = this;
}

// Slot 0 stands for a background not saved yet. The record is read only during this call, so the
// caller has to keep it alive no longer than that.
void BackgroundEditor::Open(int slot, const SaveData::Background* saveData, bool fromStudio) {
    Open();
    slotId = slot;
    isFromStudio = fromStudio;
    if (!background) return;
    // The scene may hold items from an earlier session, and Load would add to them.
    background->Reset();
    // A new scene starts dirty, because SetImage raises the flag and no Load lowers it; the save
    // button shows from the start. A loaded one starts unchanged.
    if (slot != 0 && saveData) background->Load(*saveData);
    else background->SetImage(NewBackgroundImage);
    // Comes after the picture is set, since the panel marks the slot whose id equals the scene's
    // ImageTypeId.
    if (itemSelector) itemSelector->Initialize(background);
    if (MainScene* scene = MainScene::Instance()) scene->Close();
}

void BackgroundEditor::Update(float) {
    // Polled every frame, so whatever changes the dirty flag need not know about the button.
    if (saveButton && background) saveButton->GetElement().SetActive(background->IsDirty());
}

void BackgroundEditor::OnClickedSaveButton() {
    if (background && background->IsDirty()) Save();
}

// Needs a background; both callers have checked for one. The slot id is taken from the stored
// record: if a new scene passed as slot 0 comes back as 3, the next save goes to slot 3 instead of
// making another.
void BackgroundEditor::Save() {
    slotId = background->Save(slotId).slotId;
    MissionReports::ReportProgress(MissionKind::SaveBackground, 1);
}

// Closes at once when nothing has changed, or when there is no message box to ask with. Otherwise
// both answers close the editor, and only yes saves.
void BackgroundEditor::OnClickedCloseButton() {
    if (!background || !background->IsDirty()) {
        Close();
        return;
    }
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) {
        Close();
        return;
    }
    box->Open(Tr("Common/ConfirmSave"), [this] {
        // Save must run before Close, as OnClosed resets the scene and there would be nothing left
        // to record.
        Save();
        Close();
    }, [this] { Close(); });
}

// Goes back to where the editor was opened from. The selector refreshes its list as it opens, so a
// background just saved is there.
void BackgroundEditor::OnClosed() {
    if (background) background->Reset();
    if (isFromStudio) {
        if (Studio* studio = Studio::Instance()) studio->Open(true);
    } else if (BackgroundSelector* selector = BackgroundSelector::Instance()) {
        selector->Open();
    }
    StudioRequests::RequestSpinWheelOffer();
}

// Nothing is locked in this editor, so every touch is accepted and selects. The element moves to
// the front, matching the move to the end of the scene's list.
bool BackgroundEditor::OnEntityTouched(Entity& entity) {
    background->OnSelectedEntity(&entity);
    entity.GetElement().SetAsLastSibling();
    return true;
}

void BackgroundEditor::OnModifiedEntity() {
    if (background) background->SetDirty();
}

void BackgroundEditor::OnDeleteEntity(Entity& entity) {
    // Destroys the entity's element, so the reference must not be used after this call.
    if (background) background->RemoveEntity(&entity);
}

// ---- Background slots ----

void BackgroundSlot::BindFields(TemplateBinder& b) {
    b.Field("thumbnail", thumbnail);
    b.Field("deleteButton", deleteButton);
    b.Field("modifyButton", modifyButton);
    b.Optional("damagedNotice", damagedNotice);
}

void BackgroundSlot::OnCreated() {
    // The callbacks are looked up at the time of the tap, so they may be assigned after the card
    // has been created, as RefreshBackgroundSlots does through setUp.
    if (deleteButton) deleteButton->onPointerClick = [this] { if (onDelete) onDelete(*this); };
    if (modifyButton) modifyButton->onPointerClick = [this] { if (onModify) onModify(*this); };
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { if (onChosen) onChosen(*this); };
}

// Gives the card a record, or none. A record with no thumbnail bytes just shows no picture; the
// damaged notice is for bytes that are present but give no sprite.
void BackgroundSlot::Initialize(std::shared_ptr<const SaveData::Background> record) {
    saveData = std::move(record);
    picture_.reset();
    bool damaged = false;
    if (saveData && !saveData->thumbnail.empty()) {
        picture_ = ThumbnailSpriteOf(*saveData);
        damaged = !picture_;
    }
    if (thumbnail) {
        // The sprite handed over lives in picture_, a member, so it lasts beyond this call.
        thumbnail->SetSprite(picture_ ? &*picture_ : nullptr);
        thumbnail->GetElement().SetActive(picture_.has_value());
    }
    ShowElement(damagedNotice, damaged);
}

// Cards appear in the order BackgroundSlots gives them. Keep one slots vector per root, because
// the cards in it are reused without being moved to another parent. Without save data or a root,
// the cards stay as they are.
void RefreshBackgroundSlots(Element* root, std::vector<BackgroundSlot*>& slots, const char* templateName,
                            const std::function<void(BackgroundSlot&)>& setUp) {
    SaveData* save = SaveData::Instance();
    if (!save || !root) return;
    std::size_t used = 0;
    for (const auto& record : save->BackgroundSlots()) {
        if (used == slots.size()) {
            Element* e = Templates::Instance().Instantiate(templateName, root);
            auto* slot = e ? e->Find<BackgroundSlot>() : nullptr;
            if (!slot) break;
            slots.push_back(slot);
            // Runs once per card, when it is made and before it has a record; callbacks set here
            // must read saveData from the card they are passed, not now.
            setUp(*slot);
        }
        BackgroundSlot* slot = slots[used];
        slot->GetElement().SetName("slot" + std::to_string(used));
        slot->GetElement().SetActive(true);
        // Applied to each card in turn, this leaves the siblings in record order, whatever order
        // they had before.
        slot->GetElement().SetAsLastSibling();
        slot->Initialize(record);
        ++used;
    }
    for (std::size_t i = used; i < slots.size(); ++i) slots[i]->GetElement().SetActive(false);
}

// Returns at once; the removal and onDeleted happen only if the player says yes. With no message
// box nothing is deleted.
void AskDeleteBackground(int slotId, std::function<void()> onDeleted) {
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) return;
    box->Open(Tr("Common/DeleteBackground"), [slotId, onDeleted] {
        if (SaveData* save = SaveData::Instance()) save->RemoveBackgroundSlot(slotId);
        if (onDeleted) onDeleted();
    }, nullptr);
}

void BackgroundSelector::BindFields(TemplateBinder& b) {
    b.Field("backgroundSlotsRoot", backgroundSlotsRoot);
    b.Field("addBackgroundButton", addBackgroundButton);
    b.Field("backButton", backButton);
    b.Optional("emptyNotice", emptyNotice);
}

void BackgroundSelector::InitializeSelf() {
    ScrollWith(backgroundSlotsRoot);
    if (addBackgroundButton) addBackgroundButton->onPointerClick = [this] {
        Close();
        // Slot 0 without a record asks for a new background, and false makes the editor return to
        // this list when it closes.
        if (BackgroundEditor* editor = BackgroundEditor::Instance()) editor->Open(0, nullptr, false);
    };
    if (backButton) backButton->onPointerClick = [this] {
        Close();
        if (MainScene* scene = MainScene::Instance()) scene->Open();
    };
}

// Refilled at each opening, since slots may have been saved or removed while the list was closed.
void BackgroundSelector::OnOpened() {
    Refresh();
    if (MainScene* scene = MainScene::Instance()) scene->Close();
}

void BackgroundSelector::Refresh() {
    RefreshBackgroundSlots(backgroundSlotsRoot, slots, "BackgroundSlot", [this](BackgroundSlot& slot) {
        slot.onModify = [this](BackgroundSlot& s) {
            if (!s.saveData) return;
            // The copied shared pointer keeps the record alive until the editor has loaded it,
            // even if the card is given another one meanwhile.
            auto record = s.saveData;
            Close();
            if (BackgroundEditor* editor = BackgroundEditor::Instance()) editor->Open(record->slotId, record.get(), false);
        };
        slot.onDelete = [this](BackgroundSlot& s) {
            // The list is refilled only after the removal, so the freed card is reused or hidden.
            if (s.saveData) AskDeleteBackground(s.saveData->slotId, [this] { Refresh(); });
        };
    });
    const SaveData* save = SaveData::Instance();
    // Checked against the store rather than the cards, which stay in slots even when hidden.
    ShowElement(emptyNotice, !save || save->BackgroundSlots().empty());
}

}  // namespace pelloria
