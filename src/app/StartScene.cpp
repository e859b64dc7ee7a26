/*
 * Runs the title from loading to the player's touch. Creation starts the blinking text and the
 * asset loader; the loader's callback starts a step sequence that loads the next scene in the
 * background. Only when that is done does the touch area get its action, which activates the
 * loaded scene.
 */
#include "app/StartScene.h"

#include <nlohmann/json.hpp>

#include "app/AssetLoader.h"
#include "app/GlobalConfig.h"
#include "app/UIButton.h"
#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace pelloria {

void StartScene::BindFields(TemplateBinder& b) {
    b.Field("startText", startText);
    b.Field("versionText", versionText);
    b.Field("touchArea", touchArea);
}

void StartScene::Configure(const nlohmann::json& props) { sceneReference = props.value("sceneReference", sceneReference); }

void StartScene::OnCreated() {
    Singleton<StartScene>::OnCreated();
    if (GlobalConfig* config = GlobalConfig::Instance(); config && config->IsUseSystemLanguage())
        Localization::Instance().ClearCurrentLanguage();
    if (startText) {
        startText->SetKey("StartScene/NowLoading");
        authoredAlpha_ = startText->color.a;
        Text* t = startText;
        // Alpha runs from 0 to the authored value in 1.5 seconds and back, so one blink takes 3
        // seconds. The -1 repeats it without end, and the link ties it to the element's life.
        Tween::FromTo<float>([t](float a) { t->color.a = a; }, 0.0f, authoredAlpha_, 1.5f)
            ->SetLoops(-1, LoopType::Yoyo)
            .SetTarget(t)
            .SetLink(t->GetElement().LifeToken());
    }
    if (versionText) versionText->SetText(Application::Instance().Version());
    if (AssetLoader* loader = AssetLoader::Instance()) loader->Initialize([this] { OnLoadCompleted(); });
}

void StartScene::OnLoadCompleted() { Sequences().Start(LoadMainScene()); }

StepSequence StartScene::LoadMainScene() {
    co_await NextFrame();
    asyncHandle = SceneLoader::LoadAsync(sceneReference, false);
    // Captures stay trivially destructible inside co_await (see StepSequence.h).
    SceneLoadOperation* op = asyncHandle.get();
    co_await Until([op] { return op->IsDone(); });
    if (touchArea) touchArea->onPointerDown = [this] { StartGame(); };
    if (startText) startText->SetKey("StartScene/GameStart");
}

void StartScene::StartGame() {
    // Stops the endless blink, along with all other tweens, before the scene changes.
    TweenManager::Instance().KillAll();
    if (asyncHandle) asyncHandle->Activate();
}

}  // namespace pelloria
