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

}  // namespace pelloria
