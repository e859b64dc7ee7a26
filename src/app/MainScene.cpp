#include "app/MainScene.h"

#include "app/AssetLoader.h"
#include "app/BgmPlayer.h"
#include "app/GameDay.h"
#include "app/GameServices.h"
#include "app/GlobalConfig.h"
#include "app/MainCanvas.h"
#include "app/MainCharacter.h"
#include "app/Popup.h"
#include "app/ScreenSignal.h"
#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Template.h"
#include "save/SaveData.h"

namespace pelloria {

// This signal and the three below are function statics, made on first use, so a screen can connect
// before the scene exists and stays connected after it is destroyed.
Signal<>& MainScene::PushSignal() {
    static Signal<> s;
    return s;
}
Signal<>& MainScene::AdsSignal() {
    static Signal<> s;
    return s;
}
Signal<>& MainScene::AttendanceSignal() {
    static Signal<> s;
    return s;
}
Signal<>& MainScene::FocusSignal() {
    static Signal<> s;
    return s;
}

void MainScene::BindFields(TemplateBinder& b) {
    b.Optional("bgmPlayer", bgmPlayer);
    b.Optional("popupCanvas", popupCanvas);
    b.Optional("mainCamera", mainCamera);
    b.Optional("storyCamera", storyCamera);
    b.Optional("mainCharacter", mainCharacter);
    b.Optional("mainCanvas", mainCanvas);
    b.Optional("sceneObjects", sceneObjects);
}

void MainScene::OnCreated() {
    Singleton<MainScene>::OnCreated();
    AssetLoader* loader = AssetLoader::Instance();
    if (loader && !loader->IsInitialized()) loader->Initialize([this] { Initialize(); });
    focusSub_ = Application::Instance().FocusChanged().Subscribe([this](const bool& gained) {
        if (gained) Sequences().Start(TellFocusRegainedAtEndOfFrame());
    });
}

void MainScene::Start() {
    AssetLoader* loader = AssetLoader::Instance();
    if (loader && loader->IsInitialized()) Initialize();
}

void MainScene::OnDestroy() {
    // The focus handler captures this, so its subscription is dropped before the rest of the scene
    // is torn down.
    focusSub_ = Subscription();
    Singleton<MainScene>::OnDestroy();
}

void MainScene::FixedUpdate(float step) {
    if (SaveData* save = SaveData::Instance()) save->OnFixedStep(step);
    // Midnight while playing: daily missions and attendance turn over.
    if (initialized_) GameDay::Poll();
}

void MainScene::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // 1. The language follows the device again (the title may have been shown in another).
    if (GlobalConfig* config = GlobalConfig::Instance(); config && config->IsUseSystemLanguage())
        Localization::Instance().ClearCurrentLanguage();
    // 2. Push messaging and analytics.
    PublishToScreen(PushSignal(), "MainScene: push messaging and analytics", "PushManager");
    // 3. The save store: every later step may rely on it.
    GameServices::LoadSaveData();
    // 4. Advertising.
    PublishToScreen(AdsSignal(), "MainScene: advertising", "AdsManager");
    // 5. Every popup's one-time set-up.
    if (PopupManager* pm = PopupManager::Instance()) pm->Initialize();
    // 6. The main theme.
    if (bgmPlayer) bgmPlayer->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    // 7. The player's main character, or on a first launch the heroine saved as the first one.
    // A store that holds no character yet is a player who has never been here.
    SaveData* save = SaveData::Instance();
    const bool isNewPlayer = save && !save->GetMainCharacter() && !MainCharacter::AdoptableSlot(*save);
    if (mainCharacter && !MainCharacter::LoadFromSave(*mainCharacter)) MainCharacter::CreateFirstCharacter(*mainCharacter);
    if (mainCanvas) mainCanvas->Greet(isNewPlayer);
    // 8. The day's attendance reward, when one is due.
    PublishToScreen(AttendanceSignal(), "MainScene: the daily attendance check", "Attendance");
    // 9. The menu, up to date.
    if (mainCanvas) mainCanvas->Refresh();
    GameServices::ReportSaveProblems();
}

StepSequence MainScene::TellFocusRegainedAtEndOfFrame() {
    // The wait moves the signal out of the focus callback itself, so listeners do not run inside
    // it.
    co_await NextFrame();
    PublishToScreen(FocusSignal(), "MainScene: refreshing missions on return", "MissionList");
}

// The figure is loaded again because an editor may have changed the saved record meanwhile. Its
// Character component is reused, and the result is ignored: a first character is built only during
// Initialize.
void MainScene::Open() {
    if (mainCanvas) {
        mainCanvas->GetElement().SetActive(true);
        mainCanvas->Refresh();
    }
    if (sceneObjects) sceneObjects->SetActive(true);
    if (mainCharacter) MainCharacter::LoadFromSave(*mainCharacter);
}

void MainScene::Close() {
    if (mainCanvas) mainCanvas->GetElement().SetActive(false);
    if (sceneObjects) sceneObjects->SetActive(false);
}

// Leaves the menu and scene objects as they are; those belong to Close. ExitStoryMode undoes
// exactly these three switches.
void MainScene::EnterStoryMode() {
    if (popupCanvas) popupCanvas->SetActive(false);
    if (mainCamera) mainCamera->GetElement().SetActive(false);
    if (storyCamera) storyCamera->GetElement().SetActive(true);
}

void MainScene::ExitStoryMode() {
    if (popupCanvas) popupCanvas->SetActive(true);
    if (mainCamera) mainCamera->GetElement().SetActive(true);
    if (storyCamera) storyCamera->GetElement().SetActive(false);
}

}  // namespace pelloria
