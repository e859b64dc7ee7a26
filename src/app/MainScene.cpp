#include <nlohmann/json.hpp>

#include "app/AssetLoader.h"
#include "app/BgmPlayer.h"
#include "app/GameServices.h"
#include "app/GlobalConfig.h"
#include "app/MainCanvas.h"
#include "app/Popup.h"
#include "app/StartScene.h"
#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Template.h"
#include "save/SaveData.h"

namespace pelloria {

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
        if (gained) Sequences().Start(RefreshMissionsAtEndOfFrame());
    });
}

void MainScene::Start() {
    AssetLoader* loader = AssetLoader::Instance();
    if (loader && loader->IsInitialized()) Initialize();
}

void MainScene::OnDestroy() {
    focusSub_ = Subscription();
    Singleton<MainScene>::OnDestroy();
}

void MainScene::FixedUpdate(float step) {
    if (SaveData* save = GameServices::Save()) save->OnFixedStep(step);
}

void MainScene::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (GlobalConfig* config = GlobalConfig::Instance(); config && config->IsUseSystemLanguage())
        Localization::Instance().ClearCurrentLanguage();
    GameServices::InitializePush();
    GameServices::LoadSaveData();
    GameServices::InitializeAds();
    if (PopupManager* pm = PopupManager::Instance()) pm->Initialize();
    if (bgmPlayer) bgmPlayer->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    if (mainCharacter) {
        const bool loaded = loadMainCharacter && loadMainCharacter(*mainCharacter);
        if (!loaded && createFirstCharacter) createFirstCharacter(*mainCharacter);
    }
    if (openAttendanceIfDue) openAttendanceIfDue();
    if (mainCanvas) mainCanvas->Refresh();
    GameServices::ReportSaveProblems();
}

StepSequence MainScene::RefreshMissionsAtEndOfFrame() {
    co_await NextFrame();
    if (PopupManager* pm = PopupManager::Instance()) {
        for (IPopup* p : pm->PopupsNamed("MissionList"))
            if (GameServices::updateAchievedMission) GameServices::updateAchievedMission(*p);
    }
}

void MainScene::Open() {
    if (mainCanvas) {
        mainCanvas->GetElement().SetActive(true);
        mainCanvas->Refresh();
    }
    if (sceneObjects) sceneObjects->SetActive(true);
    if (mainCharacter && loadMainCharacter) loadMainCharacter(*mainCharacter);
}

void MainScene::Close() {
    if (mainCanvas) mainCanvas->GetElement().SetActive(false);
    if (sceneObjects) sceneObjects->SetActive(false);
}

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

void StoryMakerScene::Configure(const nlohmann::json& props) {
    poseMixDuration = props.value("poseMixDuration", poseMixDuration);
    poseChangeInterval = props.value("poseChangeInterval", poseChangeInterval);
}

void StoryMakerScene::OnCreated() {
    Singleton<StoryMakerScene>::OnCreated();
    if (AssetLoader* loader = AssetLoader::Instance()) {
        loader->Initialize([this] {
            if (PopupManager* pm = PopupManager::Instance()) pm->Initialize();
            if (playEpisode) playEpisode(*this);
        });
    }
}

}  // namespace pelloria
