#pragma once
// The main screen's menu: five large bouncing buttons (characters, backgrounds, studio, boutique,
// store) and four small ones (missions, free cookies, story, options), the new marks of the
// character and background buttons, and the cursor that points at the story. Each button asks for
// its screen through MenuPressed(); a screen not in the game yet is named in the log.
#include <string>
#include <string_view>

#include "app/UIButton.h"
#include "platform/reactive/Signal.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Camera;
class Text;

// The large entry button: it sinks a little while held.
class MainButton : public UIButton {
public:
    Element* newMark = nullptr;  // may be absent

    void OnCreated() override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MainButton"; }

private:
    void ScaleTo(float scale);
};

class MainCanvas : public Component {
public:
    // What a button of the menu asks for.
    enum class Menu { Characters, Backgrounds, Studio, Boutique, Store, Missions, FreeCookies, Story, Options };

    Element* storyCursor = nullptr;
    MainButton* characterButton = nullptr;
    MainButton* backgroundButton = nullptr;
    MainButton* studioButton = nullptr;
    MainButton* boutiqueButton = nullptr;
    MainButton* storeButton = nullptr;
    UIButton* achievementButton = nullptr;
    UIButton* cookieRewardButton = nullptr;
    UIButton* storyButton = nullptr;
    UIButton* optionButton = nullptr;
    Text* welcomeText = nullptr;  // may be absent

    Camera* MainCamera() const { return mainCamera; }

    // The greeting under the title: a first-time player is welcomed to the game, a returning one
    // welcomed back.
    void Greet(bool isNewPlayer);

    // Brings every part of the menu up to date (new marks, balances).
    void Refresh();
    // Told after every refresh, with the menu that refreshed.
    static Sink<MainCanvas*> Refreshed() { return Sink<MainCanvas*>(RefreshedSignal()); }
    // Told when this menu button is pressed; the screen it opens connects.
    static Sink<> MenuPressed(Menu menu) { return Sink<>(MenuSignal(menu)); }
    // The screen that answers a menu entry, for the log while it is missing.
    static std::string_view ScreenOf(Menu menu);
    int RefreshCount() const { return refreshCount_; }

    void OnCreated() override;
    void Start() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MainCanvas"; }

private:
    static Signal<MainCanvas*>& RefreshedSignal();
    static Signal<>& MenuSignal(Menu menu);
    void Press(Menu menu);
    Camera* mainCamera = nullptr;
    int refreshCount_ = 0;
};

}  // namespace pelloria
