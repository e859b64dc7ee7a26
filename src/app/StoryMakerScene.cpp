/*
 * Starts the asset loader on creation and, when it finishes, sets up the popups and announces that
 * the scene is ready.
 */
#include "app/StoryMakerScene.h"

#include <nlohmann/json.hpp>

#include "app/AssetLoader.h"
#include "app/Popup.h"
#include "app/ScreenSignal.h"

namespace pelloria {

Signal<StoryMakerScene*>& StoryMakerScene::ReadySignal() {
    static Signal<StoryMakerScene*> s;
    return s;
}

void StoryMakerScene::Configure(const nlohmann::json& props) {
    poseMixDuration = props.value("poseMixDuration", poseMixDuration);
    poseChangeInterval = props.value("poseChangeInterval", poseChangeInterval);
}

void StoryMakerScene::OnCreated() {
    Singleton<StoryMakerScene>::OnCreated();
    if (AssetLoader* loader = AssetLoader::Instance()) {
        loader->Initialize([this] {
            // Popups are initialized before the signal goes out, so whoever answers it can already
            // open them.
            if (PopupManager* pm = PopupManager::Instance()) pm->Initialize();
            PublishToScreen(ReadySignal(), "StoryMakerScene: playing the episode", "Episode", this);
        });
    }
}

}  // namespace pelloria
