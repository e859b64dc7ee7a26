#pragma once
// The profile of a saved character (its name and a short description), and the small popup that
// asks for the player's own name in the first episode.
#include <functional>
#include <memory>
#include <string>

#include "app/Popup.h"
#include "save/SaveData.h"

namespace pelloria {

class InputField;
class UIButton;
class UIImage;
struct Sprite;

class CharacterProfilePopup : public Popup<CharacterProfilePopup> {
public:
    // Long enough for a name in any script, short enough for the card.
    static constexpr int NameLimit = 12;
    static constexpr int DescriptionLimit = 100;

    Element* favoriteMark = nullptr;
    UIImage* thumbnail = nullptr;
    InputField* characterName = nullptr;
    InputField* description = nullptr;
    UIButton* closeButton = nullptr;

    void Open(const Sprite* sprite, std::shared_ptr<const SaveData::Character> record,
              std::function<void(const std::string&)> closed);
    using Popup<CharacterProfilePopup>::Open;
    void OnClickedCloseButton();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CharacterProfilePopup"; }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    SaveData::Character saveData;
    std::function<void(const std::string&)> onClosed;
};

class InputPlayerName : public Popup<InputPlayerName> {
public:
    static constexpr int NameLimit = 12;

    InputField* playerName = nullptr;
    UIButton* acceptButton = nullptr;

    void OnClickedAcceptButton();
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "InputPlayerName"; }

protected:
    void InitializeSelf() override;
};

}  // namespace pelloria
