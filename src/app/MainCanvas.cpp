/*
 * Turns presses on the menu's buttons into one signal per Menu entry, and shows which buttons lead
 * to something new. Fields bound from the template are read in OnCreated(), which wires each
 * button to Press(), so binding has to come first. Refresh() works the new marks out afresh from
 * the save on every call and then tells its listeners. The signals are static, shared by all
 * canvases, so a screen can connect before a canvas exists. MainButton adds a bounce, run as a
 * tween on its element's scale.
 */
#include "app/MainCanvas.h"

#include <array>

#include "app/ScreenSignal.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kPressSeconds = 0.2f;
constexpr float kCursorTravel = 15.0f;
constexpr float kCursorSeconds = 0.5f;
}  // namespace

void MainButton::BindFields(TemplateBinder& b) { b.Optional("newMark", newMark); }

void MainButton::OnCreated() {
    UIButton::OnCreated();
    // The bounce below replaces the frame's own squash.
    pressFeedback = false;
    // Hidden until MainCanvas::Refresh() finds something new in the save.
    if (newMark) newMark->SetActive(false);
}

// Starts from the scale the button has at that moment, so a quick tap released at 0.95 rises from
// 0.95 to 1 without a jump.
void MainButton::ScaleTo(float scale) {
    Element* e = ElementPtr();
    if (!e) return;
    // Press and release both tween the same scale; the earlier tween has to go first or the two
    // would pull against each other.
    TweenManager::Instance().KillByTarget(this);
    // The lambdas hold a bare element pointer, so the tween is linked to the element's life token.
    Tween::To<float>([e] { return e->localScale.x; }, [e](float s) { e->localScale = {s, s, 1.0f}; }, scale, kPressSeconds)
        ->SetTarget(this)
        .SetLink(e->LifeToken())
        .SetUpdate(true);
}

void MainButton::OnPointerDown(PointerEvent& e) {
    ScaleTo(kPressedScale);
    UIButton::OnPointerDown(e);
}

void MainButton::OnPointerUp(PointerEvent& e) {
    // Also when released outside: the button always comes back up.
    ScaleTo(1.0f);
    UIButton::OnPointerUp(e);
}

Signal<MainCanvas*>& MainCanvas::RefreshedSignal() {
    static Signal<MainCanvas*> s;
    return s;
}

Signal<>& MainCanvas::MenuSignal(Menu menu) {
    // Indexed by the enum's value, from Characters at 0 to Options at 8, with no range check. A
    // new Menu entry needs a larger array here, and a case in ScreenOf().
    static std::array<Signal<>, 9> signals;
    return signals[static_cast<std::size_t>(menu)];
}

std::string_view MainCanvas::ScreenOf(Menu menu) {
    switch (menu) {
    case Menu::Characters: return "CharacterSelector";
    case Menu::Backgrounds: return "BackgroundSelector";
    case Menu::Studio: return "Studio";
    case Menu::Boutique: return "Boutique";
    case Menu::Store: return "Store";
    case Menu::Missions: return "MissionList";
    case Menu::FreeCookies: return "MessageBoxWithStore";
    case Menu::Story: return "CloverWorld";
    case Menu::Options: return "Option";
    }
    // Reached only by a value outside the enum, since each entry returns above.
    return "?";
}

void MainCanvas::Greet(bool isNewPlayer) {
    if (welcomeText) welcomeText->SetKey(isNewPlayer ? "MainScene/WelcomeNew" : "MainScene/Welcome");
}

void MainCanvas::BindFields(TemplateBinder& b) {
    b.Optional("storyCursor", storyCursor);
    b.Optional("characterButton", characterButton);
    b.Optional("backgroundButton", backgroundButton);
    b.Optional("studioButton", studioButton);
    b.Optional("boutiqueButton", boutiqueButton);
    b.Optional("storeButton", storeButton);
    b.Optional("achievementButton", achievementButton);
    b.Optional("cookieRewardButton", cookieRewardButton);
    b.Optional("storyButton", storyButton);
    b.Optional("optionButton", optionButton);
    b.Optional("welcomeText", welcomeText);
}

void MainCanvas::Press(Menu menu) {
    PublishToScreen(MenuSignal(menu), "MainCanvas: a menu button", ScreenOf(menu));
}

void MainCanvas::OnCreated() {
    const std::pair<UIButton*, Menu> buttons[] = {
        {characterButton, Menu::Characters}, {backgroundButton, Menu::Backgrounds}, {studioButton, Menu::Studio},
        {boutiqueButton, Menu::Boutique},    {storeButton, Menu::Store},            {achievementButton, Menu::Missions},
        {cookieRewardButton, Menu::FreeCookies}, {storyButton, Menu::Story},         {optionButton, Menu::Options},
    };
    // The menu value is copied into the handler because the array is gone once OnCreated()
    // returns. Buttons the template leaves out are skipped.
    for (const auto& [button, menu] : buttons)
        if (button) button->onPointerClick = [this, m = menu] { Press(m); };
}

void MainCanvas::Start() {
    // The menu's layer draws without a camera of its own: the scene's main camera is the one.
    if (Scene* scene = GetElement().GetScene()) {
        // Without a root of this name, MainCamera() stays null.
        if (Element* cam = scene->FindRoot("mainCamera")) mainCamera = cam->Find<Camera>();
    }
    if (storyCursor) {
        Element* cursor = storyCursor;
        const float start = cursor->anchoredPosition.x;
        // Swings between the authored x and 15 units less, half a second each way: a cursor placed
        // at 100 moves to 85 and back, without end.
        Tween::FromTo<float>([cursor](float x) { cursor->anchoredPosition.x = x; }, start, start - kCursorTravel, kCursorSeconds)
            ->SetLoops(-1, LoopType::Yoyo)
            .SetLink(cursor->LifeToken())
            .SetTarget(cursor);
    }
}

void MainCanvas::Refresh() {
    // Counted before the signal below, so a listener that reads RefreshCount() gets the number of
    // this refresh.
    ++refreshCount_;
    bool parts = false, background = false;
    // Without a save both flags stay false and the marks are switched off.
    if (const SaveData* save = SaveData::Instance()) {
        for (int id : save->NewPartsItems()) {
            // An id found in neither table lights no mark. If the only new id is a background, the
            // background button is marked and the character button is not.
            parts = parts || PartsData::Find(id) != nullptr;
            background = background || BackgroundData::Find(id) != nullptr;
            if (parts && background) break;
        }
    }
    // The button and its mark may each be absent, so both are checked.
    if (characterButton && characterButton->newMark) characterButton->newMark->SetActive(parts);
    if (backgroundButton && backgroundButton->newMark) backgroundButton->newMark->SetActive(background);
    // Published last, so listeners find the marks already set.
    RefreshedSignal().Publish(this);
}

}  // namespace pelloria
