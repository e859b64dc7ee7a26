#pragma once
// The main scene: the whole game after the title. Brings up the services, the save store, the
// popups, the music and the main character once, and hides or shows the menu for full-screen
// editors and episodes.
#include <string>

#include "app/Singleton.h"
#include "platform/core/StepSequence.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class MainCanvas;
class BgmPlayer;
class Camera;

class MainScene : public Singleton<MainScene> {
public:
    BgmPlayer* bgmPlayer = nullptr;
    Element* popupCanvas = nullptr;
    Camera* mainCamera = nullptr;
    Camera* storyCamera = nullptr;
    Element* mainCharacter = nullptr;  // the figure of the main screen; may be absent
    MainCanvas* mainCanvas = nullptr;
    // The scene's own objects that full-screen editors hide.
    Element* sceneObjects = nullptr;

    // The steps of start-up that belong to screens above the frame, in the order they run:
    // push messaging and analytics, then advertising (after the save store is loaded), then the
    // daily attendance check (after the popups are set up and the main character is on screen).
    static Sink<> PushStarting() { return Sink<>(PushSignal()); }
    static Sink<> AdsStarting() { return Sink<>(AdsSignal()); }
    static Sink<> AttendanceCheck() { return Sink<>(AttendanceSignal()); }
    // The player came back to the game (told at the end of the frame in which focus returned).
    static Sink<> FocusRegained() { return Sink<>(FocusSignal()); }

    void OnCreated() override;
    void Start() override;
    void BindFields(TemplateBinder& b) override;
    void OnDestroy() override;
    // The spin-wheel offer clock runs on the fixed step.
    void FixedUpdate(float step) override;
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void Open();
    void Close();
    void EnterStoryMode();
    void ExitStoryMode();
    std::string TypeName() const override { return "MainScene"; }

private:
    static Signal<>& PushSignal();
    static Signal<>& AdsSignal();
    static Signal<>& AttendanceSignal();
    static Signal<>& FocusSignal();
    StepSequence TellFocusRegainedAtEndOfFrame();
    bool initialized_ = false;
    Subscription focusSub_;
};

}  // namespace pelloria
