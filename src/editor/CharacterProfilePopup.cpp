/*
 * Edits a private copy of a saved character's name and description, and in a second popup takes
 * the player's own name. Open fills the fields from a record, the close button carries the typed
 * text into the copy and the store, and OnClosed then hands the resulting name to whoever opened
 * the popup.
 */
#include "editor/CharacterProfilePopup.h"

#include "app/UIButton.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace pelloria {

void CharacterProfilePopup::BindFields(TemplateBinder& b) {
    b.Optional("favoriteMark", favoriteMark);
    b.Field("thumbnail", thumbnail);
    b.Field("characterName", characterName);
    b.Field("description", description);
    b.Field("closeButton", closeButton);
}

void CharacterProfilePopup::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { OnClickedCloseButton(); };
    // After an edit the field shows the start of its text again; the limits count characters, not bytes.
    if (characterName) {
        characterName->characterLimit = NameLimit;
        characterName->onEndEdit = [this](const std::string& t) { characterName->SetText(t); };
    }
    if (description) {
        description->characterLimit = DescriptionLimit;
        description->onEndEdit = [this](const std::string& t) { description->SetText(t); };
    }
}

void CharacterProfilePopup::Open(const Sprite* sprite, std::shared_ptr<const SaveData::Character> record,
                                 std::function<void(const std::string&)> closed) {
    Open();
    if (thumbnail) thumbnail->SetSprite(sprite);
    // Typing never touches the shared const record, since this is a copy of it. Without a record
    // the fields start from a default one.
    saveData = record ? *record : SaveData::Character{};
    if (characterName) characterName->SetText(saveData.name);
    if (description) description->SetText(saveData.description);
    onClosed = std::move(closed);
    const SaveData* save = SaveData::Instance();
    // The record is tested before its slotId is read, so opening without one just hides the mark.
    if (favoriteMark) favoriteMark->SetActive(save && record && save->MainCharacterSlotId() == record->slotId);
}

// The text has to be stored before Close, because OnClosed reports saveData.name. If the store
// returns a record it replaces the copy, so the caller hears the name as stored.
void CharacterProfilePopup::OnClickedCloseButton() {
    if (characterName) saveData.name = characterName->GetText();
    if (description) saveData.description = description->GetText();
    if (SaveData* save = SaveData::Instance()) {
        if (auto stored = save->SaveCharacterSlot(saveData)) saveData = *stored;
    }
    Close();
}

void CharacterProfilePopup::OnClosed() {
    if (onClosed) {
        // Moved out and cleared before the call, so it runs once per opening and the callback may
        // open this popup again with a new one.
        auto action = std::move(onClosed);
        onClosed = nullptr;
        action(saveData.name);
    }
}

void InputPlayerName::BindFields(TemplateBinder& b) {
    b.Field("playerName", playerName);
    b.Field("acceptButton", acceptButton);
}

void InputPlayerName::InitializeSelf() {
    if (playerName) playerName->characterLimit = NameLimit;
    if (acceptButton) acceptButton->onPointerClick = [this] { OnClickedAcceptButton(); };
}

void InputPlayerName::OnClickedAcceptButton() {
    // An empty name leaves the popup open.
    if (!playerName || playerName->GetText().empty()) return;
    const std::string name = playerName->GetText();
    Close();
    if (SaveData* save = SaveData::Instance()) save->SetPlayerName(name);
}

}  // namespace pelloria
