#pragma once
// The title: a blinking loading line and the version while assets load, then "touch to start".
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "platform/core/StepSequence.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class Text;
class UIButton;
class SceneLoadOperation;

class StartScene : public Singleton<StartScene> {
public:
    std::string sceneReference = "MainScene";
    Text* startText = nullptr;
    Text* versionText = nullptr;
    UIButton* touchArea = nullptr;
    std::shared_ptr<SceneLoadOperation> asyncHandle;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "StartScene"; }

private:
    void OnLoadCompleted();
    StepSequence LoadMainScene();
    void StartGame();
    float authoredAlpha_ = 1.0f;
};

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

    // Loads the main character from its record, or builds the first one (the character's code
    // installs these; without them the main screen shows no figure).
    static inline std::function<bool(Element& figure)> loadMainCharacter;
    static inline std::function<void(Element& figure)> createFirstCharacter;
    // Opens the attendance popup when a new day's reward is due (installed by the attendance screen).
    static inline std::function<void()> openAttendanceIfDue;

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
    StepSequence RefreshMissionsAtEndOfFrame();
    bool initialized_ = false;
    Subscription focusSub_;
};

class StoryMakerScene : public Singleton<StoryMakerScene> {
public:
    float poseMixDuration = 0.2f;
    float poseChangeInterval = 0.5f;
    // Plays the scene's episode once loading is done (the story code installs it).
    static inline std::function<void(StoryMakerScene&)> playEpisode;

    void OnCreated() override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "StoryMakerScene"; }
};

}  // namespace pelloria
