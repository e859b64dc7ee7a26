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
#include "app/MainScene.h"
#include "app/StoryMakerScene.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "editor/CharacterSelector.h"
#include "editor/EditorComponents.h"
#include "editor/EditorRequests.h"
#include "save/SaveData.h"
#include "story/CloverWorld.h"
#include "story/CodiQuest.h"
#include "story/Dialog.h"
#include "story/StoryComponents.h"
#include "story/StoryPlayer.h"
#include "story/StoryRequests.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/core/StepSequence.h"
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

// The episode the story maker scene plays ("--episode").
std::string& StoryMakerEpisode() {
    static std::string name = "Episodes/Episode_01_00";
    return name;
}

// The name popup lives in the popup layer, which story mode hides: while the heroine is named it
// is shown over the episode, then put back.
StepSequence NameOverTheStory(InputPlayerName* popup, Element* home, StoryRequests::Action onClosed) {
    co_await Until([popup] { return !popup->IsOpened(); });
    if (home) popup->GetElement().SetParent(home);
    if (onClosed) onClosed();
}

void AskPlayerName(StoryRequests::Action onClosed) {
    InputPlayerName* popup = InputPlayerName::Instance();
    if (!popup) {
        if (onClosed) onClosed();
        return;
    }
    Element* home = popup->GetElement().Parent();
    MainScene* scene = MainScene::Existing();
    Element* story = scene ? scene->GetElement().FindPath("storyCanvas") : nullptr;
    if (story && home && !home->ActiveInHierarchy()) popup->GetElement().SetParent(story);
    else home = nullptr;
    popup->Open();
    // The wait runs on the dialog, which stays active while the popup is open and closed.
    Component* host = Dialog::Instance();
    if (!host) host = scene;
    if (host) host->Sequences().Start(NameOverTheStory(popup, home, std::move(onClosed)));
    else if (onClosed) onClosed();
}

// The story button: the map, and on the first visit the prologue over it.
void OpenStory() {
    if (CloverWorld* world = CloverWorld::Instance()) world->Open();
    SaveData* save = SaveData::Instance();
    if (save && !save->option.isPlayedStory) StoryPlayer::PlayPrologue();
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
    // The story: the map (with the prologue on the first visit), its quests in the editor, the
    // quest cards, the naming of the heroine, and the story maker scene.
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Story).Connect([] { OpenStory(); }));
    c.bag.Add(StoryRequests::OpenQuestEditor().Connect([](int episodeId) {
        if (CharacterEditor* editor = CharacterEditor::Instance()) editor->Open(0, nullptr, episodeId);
    }));
    c.bag.Add(StoryRequests::AskPlayerName().Connect([](StoryRequests::Action onClosed) { AskPlayerName(std::move(onClosed)); }));
    c.bag.Add(EditorRequests::ShowQuestStart().Connect([](int episodeId) {
        if (CodiQuestStart* card = CodiQuestStart::Instance()) card->Open(episodeId);
    }));
    c.bag.Add(EditorRequests::ShowQuestResult().Connect(
        [](int episodeId, int score, QuestResultAndReason result, SaveData::Character look) {
            if (CodiQuestResult* popup = CodiQuestResult::Instance()) popup->Open(episodeId, score, result, look);
        }));
    c.bag.Add(StoryMakerScene::Ready().Connect([](StoryMakerScene* scene) {
        if (scene) StoryPlayer::PlayInStoryMaker(*scene, StoryMakerEpisode());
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
    RegisterStoryComponents();
}

void SetStoryMakerEpisode(const std::string& episode) {
    if (episode.empty()) return;
    StoryMakerEpisode() = episode.rfind("Episodes/", 0) == 0 ? episode : "Episodes/" + episode;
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
