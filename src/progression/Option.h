#pragma once
// The options: push and sound switches, window or full screen, the cloud status, rating the game,
// the official channel, the terms and the credits. The switches live in the save's options and
// take effect at once.
#include <string>

#include "app/Popup.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class Text;
class ToggleButton;
class UIButton;

class Option : public Popup<Option> {
public:
    ToggleButton* pushButton = nullptr;
    ToggleButton* soundButton = nullptr;
    ToggleButton* fullscreenButton = nullptr;
    // Letters on the colour class marks (for players who tell some hues apart with difficulty).
    ToggleButton* colorMarksButton = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* creditButton = nullptr;
    UIButton* evaluationButton = nullptr;
    UIButton* loadButton = nullptr;
    UIButton* saveButton = nullptr;
    UIButton* socialButton = nullptr;
    UIButton* termsButton = nullptr;
    Text* cloudStatusText = nullptr;  // may be absent

    // The store page of the game; counts for the review mission.
    void GotoMarket();
    // The official channel; counts for the follow mission.
    void GotoSocial();
    void GotoTerms();
    void SetSound(bool on);
    void SetPush(bool on);
    void SetFullscreen(bool on);
    void OnLoadButton();
    void OnSaveButton();

    // The addresses the links open: the store page of the game's identifier, and the channel and
    // terms pages of the game's settings (config/app.json); an empty one is not opened.
    std::string marketUrl, socialUrl, termsUrl;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Option"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;

private:
    void ShowSwitches();
    Subscription creditClosedSub_;
};

}  // namespace pelloria
