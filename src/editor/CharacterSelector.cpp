/*
 * Shows the saved character slots as a row of cards and turns taps on them into changes of the
 * save store or openings of other popups. Refresh rebuilds the row from SaveData: a slot with a
 * record gets a character card, an empty one an add card, and cards of both kinds are kept and
 * reused between calls. Choosing the main character, deleting and earning a slot change the store
 * first and then call Refresh to bring the row back in step. The delete answer, the
 * advertisement's reward and the profile's name come back later through a Handle, since their
 * target may be gone by then.
 */
#include "editor/CharacterSelector.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/PushManager.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "app/UIButton.h"
#include "character/Thumbnail.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {

namespace {

// Accepts null, because the marks and notices it switches are optional in the layout.
void Show(Element* e, bool on) {
    if (e) e->SetActive(on);
}

// Whether the store found the record of this character slot damaged in this run.
bool SlotWasDamaged(int slotIndex) {
    // The record's key is the prefix followed by the slot's index, so slot 3 is looked up as the
    // prefix plus "3". Without a store nothing counts as damaged.
    const SaveData* save = SaveData::Instance();
    if (!save) return false;
    const std::string key = std::string(SaveData::CharacterSlotPrefix) + std::to_string(slotIndex);
    return std::any_of(save->DamagedValues().begin(), save->DamagedValues().end(),
                       [&](const SaveData::DamagedValue& d) { return d.key == key; });
}
}  // namespace

CharacterSelector::CharacterSelector() = default;
CharacterSelector::~CharacterSelector() = default;

void CharacterSelector::BindFields(TemplateBinder& b) {
    b.Field("characterSlotsRoot", characterSlotsRoot);
    b.Field("addSlotButton", addSlotButton);
    b.Field("backButton", backButton);
}

// The scroll view is looked for from the root's parent upwards, and its content is set only when
// it has none yet, so a layout that names its own content keeps it.
void CharacterSelector::InitializeSelf() {
    if (addSlotButton) addSlotButton->onPointerClick = [this] { OnClickedAddSlotButton(); };
    if (backButton) backButton->onPointerClick = [this] { Close(); };
    // The cards scroll sideways inside their view.
    if (characterSlotsRoot && characterSlotsRoot->Parent())
        if (auto* scroll = characterSlotsRoot->Parent()->FindInParents<ScrollRect>(); scroll && !scroll->content)
            scroll->content = characterSlotsRoot;
}

void CharacterSelector::OnOpened() {
    Refresh();
    // The main screen is put away while the slots are up.
    if (MainScene* scene = MainScene::Instance()) scene->Close();
}

void CharacterSelector::OnClosed() {
    if (MainScene* scene = MainScene::Instance()) scene->Open();
}

// Walks the slots in store order and hands out cards from two pools, instantiating one only when
// its pool has run out. With slots holding a record, nothing and a record, usedCards ends at 2 and
// usedAdd at 1, and a later call with the same mix creates nothing. A card is not tied to a slot:
// the next call may give it another one, so it is initialized each time.
void CharacterSelector::Refresh() {
    SaveData* save = SaveData::Instance();
    if (!save || !characterSlotsRoot) return;
    const std::shared_ptr<const SaveData::Character> main = save->GetMainCharacter();
    std::size_t usedAdd = 0, usedCards = 0;
    int c = 0;
    for (const auto& record : save->CharacterSlots()) {
        Element* card = nullptr;
        if (!record) {
            if (usedAdd == addCharacterSlots.size()) {
                Element* e = Templates::Instance().Instantiate("AddCharacterSlot", characterSlotsRoot);
                auto* add = e ? e->Find<AddCharacterSlot>() : nullptr;
                if (!add) break;
                addCharacterSlots.push_back(add);
            }
            AddCharacterSlot* add = addCharacterSlots[usedAdd++];
            card = &add->GetElement();
            card->SetActive(true);
            // c counts empty and filled slots alike, so it is the slot's index in the store; the
            // add card opens the editor with it and looks up damage by it.
            add->Initialize(c);
        } else {
            if (usedCards == characterSlots.size()) {
                Element* e = Templates::Instance().Instantiate("CharacterSlot", characterSlotsRoot);
                auto* slot = e ? e->Find<CharacterSlot>() : nullptr;
                if (!slot) break;
                characterSlots.push_back(slot);
            }
            CharacterSlot* slot = characterSlots[usedCards++];
            card = &slot->GetElement();
            card->SetActive(true);
            slot->Initialize(this, record);
            // Must come after Initialize, which clears the marks. With no main character no card
            // is marked.
            if (main && main->slotId == record->slotId) slot->OnSeleceted();
        }
        // Each card goes right after the first child in turn, so the newest slot leads the row.
        card->SetName("slot" + std::to_string(c));
        // The index is capped for a root with a single child. With a fixed first child X, slots 0,
        // 1 and 2 give X 0, then X 1 0, then X 2 1 0.
        card->SetSiblingIndex(std::min<int>(1, static_cast<int>(characterSlotsRoot->ChildCount()) - 1));
        ++c;
    }
    // Cards left over from a longer or differently mixed row are hidden, not destroyed, so the
    // pools can hand them out again.
    for (std::size_t i = usedAdd; i < addCharacterSlots.size(); ++i) addCharacterSlots[i]->GetElement().SetActive(false);
    for (std::size_t i = usedCards; i < characterSlots.size(); ++i) characterSlots[i]->GetElement().SetActive(false);
}

// Reads the child order and not the pools, since Refresh rearranges the children. Hidden spare
// cards and children without a card component are left out.
std::vector<Element*> CharacterSelector::ShownCards() const {
    std::vector<Element*> out;
    if (!characterSlotsRoot) return out;
    for (const auto& child : characterSlotsRoot->Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->Find<CharacterSlot>() || child->Find<AddCharacterSlot>()) out.push_back(child.get());
    }
    return out;
}

void CharacterSelector::OnClickedAddSlotButton() {
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) return;
    box->Open(Tr("CharacterSelector/AddSlotConfirm"), [this] { ShowRewardedAd(); }, nullptr);
}

void CharacterSelector::ShowRewardedAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The game's one rewarded advertisement: it tells the player when none can be shown and pays
    // a moment after it has closed, only when it was watched to its end.
    Handle<CharacterSelector> self(this);
    ads->MyRewardedAds.Show([self] {
        // If the selector was destroyed while the advertisement ran, the handle yields null and no
        // slot is added.
        if (CharacterSelector* s = self.Get()) s->OnAdSlotEarned();
    });
}

void CharacterSelector::OnAdSlotEarned() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // The slot is added first, so that Refresh gives it a card and the count sent below includes
    // it.
    save->AddCharacterSlot();
    Refresh();
    AnalyticsEvents::Send("add_character_slot", {{"slot_count", std::to_string(save->CharacterSlotCount())}});
}

// ---- cards ----

void CharacterSlot::BindFields(TemplateBinder& b) {
    b.Field("thumbnail", thumbnail);
    b.Field("characterName", characterName);
    b.Field("deleteButton", deleteButton);
    b.Field("codiButton", codiButton);
    b.Field("profileButton", profileButton);
    b.Optional("favoriteMark", favoriteMark);
    b.Optional("selected", selected);
    b.Optional("damagedNotice", damagedNotice);
    b.Optional("emptyLook", emptyLook);
}

void CharacterSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { OnClickedMainCharacterButton(); };
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickedDeleteButton(); };
    if (codiButton) codiButton->onPointerClick = [this] { OnClickedCodiButton(); };
    if (profileButton) profileButton->onPointerClick = [this] { OnClickedProfileButton(); };
}

void CharacterSlot::Initialize(CharacterSelector* owner, std::shared_ptr<const SaveData::Character> record) {
    selector = owner;
    saveData = std::move(record);
    if (characterName) characterName->SetText(saveData ? saveData->name : std::string());
    picture.reset();
    // Three outcomes: no stored thumbnail gives the plain face without a notice, one that decodes
    // gives the picture, and one that does not gives the plain face with the damage notice.
    bool damaged = false;
    if (saveData && !saveData->thumbnail.empty()) {
        picture = ThumbnailSprite(saveData->thumbnail);
        damaged = !picture;
    }
    // A picture that does not decode leaves the card's plain face and says so; the file stays as it is.
    if (thumbnail) {
        thumbnail->SetSprite(picture ? &*picture : nullptr);
        thumbnail->GetElement().SetActive(picture.has_value());
    }
    Show(emptyLook, !picture);
    Show(damagedNotice, damaged);
    Show(favoriteMark, false);
    Show(selected, false);
}

void CharacterSlot::OnSeleceted() {
    Show(favoriteMark, true);
    Show(selected, true);
}

// The selected element decides when the layout has one; favoriteMark is consulted only without it.
// OnSeleceted switches both on together.
bool CharacterSlot::IsMarked() const { return selected ? selected->ActiveSelf() : favoriteMark && favoriteMark->ActiveSelf(); }

void CharacterSlot::OnClickedMainCharacterButton() {
    SaveData* save = SaveData::Instance();
    if (!save || !saveData) return;
    save->SetMainCharacter(saveData->slotId);
    if (selector) selector->Refresh();
}

void CharacterSlot::OnClickedDeleteButton() {
    SaveData* save = SaveData::Instance();
    if (!save || !saveData) return;
    // The main character is not deleted; the player gets a warning instead. A matching id alone
    // does not block the deletion, the main character must also resolve to a record.
    if (save->MainCharacterSlotId() == saveData->slotId && save->GetMainCharacter()) {
        if (MessageBox* box = MessageBox::Instance())
            box->Open(Tr("MessageBox/Warning"), Tr("Common/FailedToDeleteCharacter"));
        return;
    }
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) return;
    // The id is copied because the answer comes later, when Refresh may have given this card
    // another record.
    const int slotId = saveData->slotId;
    Handle<CharacterSelector> owner(selector);
    box->Open(Tr("Common/DeleteCharacter"), [slotId, owner] {
        if (SaveData* s = SaveData::Instance()) s->RemoveCharacterSlot(slotId);
        if (CharacterSelector* sel = owner.Get()) sel->Refresh();
    }, nullptr);
}

void CharacterSlot::OnClickedCodiButton() {
    if (!saveData) return;
    if (CharacterEditor* editor = CharacterEditor::Instance()) editor->Open(saveData->slotId, saveData, 0);
}

void CharacterSlot::OnClickedProfileButton() {
    CharacterProfilePopup* profile = CharacterProfilePopup::Instance();
    if (!profile || !saveData) return;
    Handle<CharacterSlot> self(this);
    // The callback writes the returned name to the label only, so the card reads right without a
    // Refresh; it leaves saveData as it was.
    profile->Open(picture ? &*picture : nullptr, saveData, [self](const std::string& name) {
        if (CharacterSlot* s = self.Get(); s && s->characterName) s->characterName->SetText(name);
    });
}

void AddCharacterSlot::BindFields(TemplateBinder& b) { b.Optional("damagedNotice", damagedNotice); }

void AddCharacterSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { OnClicked(); };
}

void AddCharacterSlot::Initialize(int index) {
    slotIndex = index;
    Show(damagedNotice, SlotWasDamaged(index));
}

void AddCharacterSlot::OnClicked() {
    if (CharacterEditor* editor = CharacterEditor::Instance()) editor->Open(slotIndex, nullptr, 0);
}

}  // namespace pelloria
