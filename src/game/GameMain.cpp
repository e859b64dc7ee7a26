#include "game/GameMain.h"

#include <map>
#include <memory>
#include <string_view>

#include "app/AssetLoader.h"
#include "app/BackKey.h"
#include "app/FrameComponents.h"
#include "app/GameServices.h"
#include "app/MainCanvas.h"
#include "app/Singleton.h"
#include "app/SoundPlayer.h"
#include "data/TableReferences.h"
#include "data/Tables.h"
#include "editor/CharacterSelector.h"
#include "editor/EditorComponents.h"
#include "game/Connections.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/reactive/Subscription.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceOverlay.h"
#include "progression/ProgressionComponents.h"
#include "shop/ShopComponents.h"
#include "story/StoryComponents.h"
#include "studio/StudioComponents.h"

namespace pelloria {

namespace {

// The run's connections; a signal nobody connects to says so in the log when it is raised.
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
    ConnectColourTools(c);
    ConnectDailyLife(c);
    ConnectShop(c);
    ConnectStudio(c);
    ConnectStory(c);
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

// The tables are read up front as well, with the validation the data checker makes: a broken
// install stops here with the table's file, line and cause rather than dressing the heroine in
// nothing (the asset loader then leaves the tables as they are).
bool ReadTables() {
    std::map<std::string_view, std::string> files;  // table -> its file in the asset folder
    bool ok = true;
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel(AssetLoader::kTableLabel)) {
        const TableInfo* table = FindTable(e->address);
        if (!table) {
            Log::Error(e->file + ": no game data table is named \"" + e->address + "\"");
            ok = false;
            continue;
        }
        files[table->name] = e->file;
        auto asset = AssetCatalog::Instance().LoadEntry(*e);
        if (!asset || !asset->text) {
            Log::Error(e->file + ": the table cannot be read");
            ok = false;
            continue;
        }
        const LoadResult result = table->load(asset->text->text);
        if (const TableError* problem = result.FirstProblem()) {
            Log::Error(e->file + ": " + problem->Message());
            ok = false;
        }
    }
    for (std::string_view name : TableNames()) {
        if (files.count(name)) continue;
        Log::Error("catalog.json: the label \"" + std::string(AssetLoader::kTableLabel) + "\" holds no table " +
                   std::string(name));
        ok = false;
    }
    // References between tables mean something only once each table is whole.
    if (!ok) return false;
    const std::vector<TableError> references = CheckTableReferences();
    if (!references.empty()) {
        const TableError& first = references.front();
        Log::Error(files[first.table] + ": " + first.Message());
        if (references.size() > 1)
            Log::Error(std::to_string(references.size() - 1) + " more reference(s) between the tables lead nowhere");
        return false;
    }
    AssetLoader::TablesReadAtStart();
    return true;
}

}  // namespace

void RegisterGameComponents() {
    RegisterFrameComponents();
    RegisterEditorComponents();
    RegisterProgressionComponents();
    RegisterStudioComponents();
    RegisterShopComponents();
    RegisterStoryComponents();
}

bool StartGame(const std::string& firstScene) {
    RegisterGameComponents();
    SingletonHooks::ApplicationStarted();
    RunConnections() = std::make_unique<Connections>();
    Connect(*RunConnections());
    if (!ReadLayouts("scenes") || !ReadLayouts(AssetLoader::kTemplateLabel) || !ReadTables()) return false;
    return SceneLoader::LoadNow(firstScene);
}

void EndGame() {
    SingletonHooks::ApplicationQuitting();
    RunConnections().reset();
    GameServices::Reset();
}

}  // namespace pelloria
