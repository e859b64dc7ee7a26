#include "game/GameMain.h"

#include <memory>

#include "app/AssetLoader.h"
#include "app/BackKey.h"
#include "app/FrameComponents.h"
#include "app/GameServices.h"
#include "app/MainCanvas.h"
#include "app/Singleton.h"
#include "app/SoundPlayer.h"
#include "editor/CharacterSelector.h"
#include "editor/EditorComponents.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/reactive/Subscription.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceOverlay.h"

namespace pelloria {

namespace {

// What the composition root connects for the run. The screens above the frame connect here as
// they come into the game; a signal nobody connects to says so in the log when it is raised.
struct Connections {
    SubscriptionBag bag;
};
std::unique_ptr<Connections>& RunConnections() {
    static std::unique_ptr<Connections> c;
    return c;
}

void Connect(Connections& c) {
    // Escape goes to the frontmost popup; quitting stops singletons from being made again.
    c.bag.Add(Application::Instance().BackPressed().Connect([] { BackKey::Press(); }));
    c.bag.Add(Application::Instance().Quitting().Connect([] { SingletonHooks::ApplicationQuitting(); }));
    // The services' overlay buttons click like the game's own.
    c.bag.Add(ServiceButton::Clicked().Connect([] {
        if (SoundPlayer* sp = SoundPlayer::Instance()) sp->PlaySound(SoundSourceType::Button);
    }));
    // The dressing room: the characters button opens the character slots.
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Characters).Connect([] {
        if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Open();
    }));
}

// Scene files and templates are read up front: a malformed one stops the game with its file and
// cause before anything is shown (the asset loader then skips the templates).
bool ReadLayouts(const std::string& label) {
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel(label)) {
        std::string error;
        auto data = ParseTemplate(e->address, AssetCatalog::Instance().PathOf(*e), error);
        if (!data) {
            Log::Error(error);
            return false;
        }
        Templates::Instance().Add(std::move(*data));
    }
    return true;
}

}  // namespace

void RegisterGameComponents() {
    RegisterFrameComponents();
    RegisterEditorComponents();
}

bool StartGame(const std::string& firstScene) {
    RegisterGameComponents();
    SingletonHooks::ApplicationStarted();
    RunConnections() = std::make_unique<Connections>();
    Connect(*RunConnections());
    if (!ReadLayouts("scenes") || !ReadLayouts(AssetLoader::kTemplateLabel)) return false;
    return SceneLoader::LoadNow(firstScene);
}

void EndGame() {
    SingletonHooks::ApplicationQuitting();
    RunConnections().reset();
    GameServices::Reset();
}

}  // namespace pelloria
