#include "app/GameMain.h"

#include "app/AssetLoader.h"
#include "app/BgmPlayer.h"
#include "app/GlobalConfig.h"
#include "app/Loading.h"
#include "app/MainCanvas.h"
#include "app/MainCharacter.h"
#include "app/MessageBox.h"
#include "app/SafeArea.h"
#include "app/SoundPlayer.h"
#include "app/StartScene.h"
#include "app/TouchEffect.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceOverlay.h"

namespace pelloria {

void RegisterGameComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<StartScene>("StartScene");
    r.Add<MainScene>("MainScene");
    r.Add<StoryMakerScene>("StoryMakerScene");
    r.Add<MainCanvas>("MainCanvas");
    r.Add<BgmPlayer>("BgmPlayer");
    r.Add<UIButton>("UIButton");
    r.Add<ToggleButton>("ToggleButton");
    r.Add<TouchEffect>("TouchEffect");
    r.Add<TweenTouch>("TweenTouch");
    r.Add<SafeArea>("SafeArea");
    r.Add<LocalizedTextLineSpacing>("LocalizedTextLineSpacing");
    r.Add<CanvasDebugger>("CanvasDebugger");
    r.Add<MessageBox>("MessageBox");
    r.Add<MessageBoxYesNo>("MessageBoxYesNo");
    r.Add<MessageBoxYesNoWithLong>("MessageBoxYesNoWithLong");
    r.Add<Loading>("Loading");
    r.Add<Credit>("Credit");
    r.Add<Wallet>("Wallet");
}

namespace {
// Escape closes the frontmost popup through its own close (or no) button, as a tap would.
void Back() {
    // An advertisement, purchase or picture picker on top takes the key first.
    if (ServiceOverlay::Back()) return;
    PopupManager* pm = PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
    IPopup* p = pm ? pm->FrontmostOpen() : nullptr;
    if (!p) return;
    Element& e = p->AsComponent().GetElement();
    for (const char* name : {"closeButton", "backButton", "noButton", "confirmButton"}) {
        if (Element* b = e.FindDescendant(name, false)) {
            if (auto* button = b->Find<UIButton>(); button && button->IsEnable() && button->onPointerClick) {
                auto action = button->onPointerClick;
                action();
                return;
            }
        }
    }
}
}  // namespace

bool StartGame(const std::string& firstScene) {
    RegisterGameComponents();
    MainCharacter::Install();
    SingletonHooks::ApplicationStarted();
    Application::Instance().onBack = Back;
    Application::Instance().onQuitting = [] { SingletonHooks::ApplicationQuitting(); };
    // Scene files are read up front: a malformed one stops the game with its file and cause.
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("scenes")) {
        std::string error;
        auto data = ParseTemplate(e->address, AssetCatalog::Instance().PathOf(*e), error);
        if (!data) {
            Log::Error(error);
            return false;
        }
        Templates::Instance().Add(std::move(*data));
    }
    // Templates are small: all are read and checked before the first scene, so a broken layout
    // stops the game at once with its file and cause (the asset loader then skips them).
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel(AssetLoader::kTemplateLabel)) {
        std::string error;
        auto data = ParseTemplate(e->address, AssetCatalog::Instance().PathOf(*e), error);
        if (!data) {
            Log::Error(error);
            return false;
        }
        Templates::Instance().Add(std::move(*data));
    }
    return SceneLoader::LoadNow(firstScene);
}

}  // namespace pelloria
