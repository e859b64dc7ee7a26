#pragma once
// The player's character slots: a card per saved character (thumbnail, name, edit, delete,
// profile; a tap makes it the main character), an add card per empty slot, and a button that adds
// a slot for a watched advertisement.
#include <memory>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "platform/render/Sprite.h"
#include "save/SaveData.h"

namespace pelloria {

class AddCharacterSlot;
class CharacterSlot;
class Text;
class UIButton;
class UIImage;

class CharacterSelector : public Popup<CharacterSelector> {
public:
    Element* characterSlotsRoot = nullptr;
    UIButton* addSlotButton = nullptr;
    UIButton* backButton = nullptr;
    std::vector<AddCharacterSlot*> addCharacterSlots;
    std::vector<CharacterSlot*> characterSlots;

    CharacterSelector();
    ~CharacterSelector() override;

    void Refresh();
    void OnClickedAddSlotButton();
    // The cards in view, first to last as drawn.
    std::vector<Element*> ShownCards() const;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CharacterSelector"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ShowRewardedAd();
    void OnAdSlotEarned();
};

class CharacterSlot : public Component {
public:
    UIImage* thumbnail = nullptr;
    Text* characterName = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* codiButton = nullptr;
    UIButton* profileButton = nullptr;
    Element* favoriteMark = nullptr;
    Element* selected = nullptr;
    // Shown when the stored picture did not decode.
    Element* damagedNotice = nullptr;
    // The card's plain face, while it has no picture.
    Element* emptyLook = nullptr;
    CharacterSelector* selector = nullptr;
    std::shared_ptr<const SaveData::Character> saveData;

    void Initialize(CharacterSelector* owner, std::shared_ptr<const SaveData::Character> record);
    // Marks the main character's card (the name is the game's own).
    void OnSeleceted();
    void OnClickedMainCharacterButton();
    void OnClickedDeleteButton();
    void OnClickedCodiButton();
    void OnClickedProfileButton();
    bool IsMarked() const;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CharacterSlot"; }

private:
    std::optional<Sprite> picture;
};

class AddCharacterSlot : public Component {
public:
    // Shown when the slot's stored character could not be read (it was kept aside).
    Element* damagedNotice = nullptr;

    int SlotIndex() const { return slotIndex; }
    void Initialize(int index);
    void OnClicked();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "AddCharacterSlot"; }

private:
    int slotIndex = 0;
};

}  // namespace pelloria
