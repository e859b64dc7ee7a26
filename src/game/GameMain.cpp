#include "game/GameMain.h"

#include <map>
#include <memory>
#include <string_view>

#include "app/AdsManager.h"
#include "app/AssetLoader.h"
#include "app/BackKey.h"
#include "app/FrameComponents.h"
#include "app/GameDay.h"
#include "app/GameServices.h"
#include "app/MainCanvas.h"
#include "app/MainScene.h"
#include "app/MissionReports.h"
#include "app/PushManager.h"
#include "app/Singleton.h"
#include "app/SoundPlayer.h"
#include "app/palette/ColorPalette.h"
#include "character/ColorVariationManager.h"
#include "data/TableReferences.h"
#include "data/Tables.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterSelector.h"
#include "editor/ColorVariationSelector.h"
#include "editor/EditorComponents.h"
#include "editor/EditorPalette.h"
#include "editor/EditorRequests.h"
#include "editor/ItemSlot.h"
#include "editor/PartsItemSelector.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/reactive/Subscription.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceOverlay.h"
#include "progression/Attendance.h"
#include "progression/MissionList.h"
#include "progression/Option.h"
#include "progression/ProgressionComponents.h"
#include "progression/ProgressionRequests.h"
#include "progression/SpinWheel.h"
#include "save/SaveData.h"
#include "studio/BackgroundEditor.h"
#include "studio/Studio.h"
#include "studio/StudioComponents.h"
#include "studio/StudioRequests.h"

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

// The editor's palette and colour bar.
void ConnectColourTools(Connections& c) {
    c.bag.Add(EditorRequests::OpenPalette().Connect([](ItemSelector* selector, Character* character) {
        ColorPalette* palette = ColorPalette::Instance();
        if (!palette) return;
        if (auto request = EditorPaletteRequest(selector, character)) palette->OpenFor(std::move(*request));
    }));
    c.bag.Add(EditorRequests::ClosePalette().Connect([](bool smoothly) {
        if (ColorPalette* palette = ColorPalette::Instance()) palette->Close(smoothly);
    }));
    const auto bar = [] {
        CharacterEditor* editor = CharacterEditor::Instance();
        return editor ? editor->colorSelector : nullptr;
    };
    c.bag.Add(EditorRequests::OpenColorVariations().Connect([bar](ItemSlot* slot) {
        ColorVariationSelector* selector = bar();
        const auto* variations = slot ? ColorVariationManager::Instance().GetData(slot->TypeId()) : nullptr;
        if (selector && variations) selector->Open(slot, *variations);
    }));
    c.bag.Add(EditorRequests::CloseColorVariations().Connect([bar](bool smoothly) {
        if (ColorVariationSelector* selector = bar()) selector->Close(smoothly);
    }));
}

// The editor on a new character, from a mission's shortcut: with a part the player holds extra
// copies of chosen (dyeing), or on the outer category (shopping).
void OpenEditorForMission(ProgressionRequests::Place place) {
    if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Open();
    CharacterEditor* editor = CharacterEditor::Instance();
    if (!editor) return;
    editor->Open(0, nullptr, 0);
    PartsItemSelector* parts = editor->itemSelector;
    if (!parts) return;
    if (place == ProgressionRequests::Place::NewCharacterShopping) {
        parts->SelectOuterCategory();
    } else if (const SaveData* save = SaveData::Instance(); save && !save->ItemExtraCount().empty()) {
        parts->SelectParts(save->ItemExtraCount().begin()->first);
    }
}

// Missions, attendance, the spin wheel, advertising and push, the options.
void ConnectDailyLife(Connections& c) {
    c.bag.Add(MainScene::PushStarting().Connect([] {
        if (PushManager* push = PushManager::Instance()) push->Initialize();
    }));
    c.bag.Add(MainScene::AdsStarting().Connect([] {
        if (AdsManager* ads = AdsManager::Instance()) ads->Initialize();
        // The window comes back as the player left it.
        if (const SaveData* save = SaveData::Instance(); save && save->Fullscreen())
            Application::Instance().SetFullscreen(true);
    }));
    c.bag.Add(MainScene::AttendanceCheck().Connect([] {
        if (Attendance* attendance = Attendance::Instance()) attendance->OpenIfDue();
    }));
    c.bag.Add(GameDay::DayChanged().Connect([](std::int64_t) {
        if (MissionList* list = MissionList::Instance(); list && list->IsOpened()) list->RefreshSlots();
        MainScene* scene = MainScene::Instance();
        if (Attendance* attendance = Attendance::Instance(); attendance && scene)
            scene->Sequences().Start(attendance->OfferWhenFree());
    }));
    c.bag.Add(MainScene::FocusRegained().Connect([] {
        if (MissionList* list = MissionList::Instance()) list->UpdateAchievedMission();
    }));
    c.bag.Add(MissionReports::Reported().Connect([](MissionKind kind, int count, std::function<void()> onClosed) {
        if (MissionList* list = MissionList::Instance()) list->ReportProgress(kind, count, std::move(onClosed));
        else if (onClosed) onClosed();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Missions).Connect([] {
        if (MissionList* list = MissionList::Instance()) list->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Options).Connect([] {
        if (Option* option = Option::Instance()) option->Open();
    }));
    c.bag.Add(Application::Instance().FullscreenKeyPressed().Connect([] {
        const SaveData* save = SaveData::Instance();
        Option* option = Option::Instance();
        if (!save || !option) return;
        option->SetFullscreen(!save->Fullscreen());
        if (option->IsOpened()) option->Open();  // the switch shows the new state
    }));
    c.bag.Add(EditorRequests::OfferSpinWheel().Connect([] {
        SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitEditCharacter);
    }));
    c.bag.Add(ProgressionRequests::OpenPlace().Connect([](ProgressionRequests::Place place) {
        using P = ProgressionRequests::Place;
        if (place == P::CharacterSlots) {
            if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Open();
        } else if (place == P::NewCharacterDyeing || place == P::NewCharacterShopping) {
            OpenEditorForMission(place);
        } else if (place == P::BackgroundSlots) {
            if (BackgroundSelector* selector = BackgroundSelector::Instance()) selector->Open();
        } else if (place == P::Share) {
            if (Studio* studio = Studio::Instance()) studio->ShareScreen();
        } else {
            // The boutique, the store's cookie offer, the background slots, sharing and the story
            // map come with their screens; until then the shortcut is named in the log.
            Log::WarningOnce("Mission shortcut: " + std::string(ProgressionRequests::ScreenOf(place)) +
                             " is not in the game yet");
        }
    }));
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
    // The studio: the main menu's backgrounds and studio buttons; the dressing room for a studio
    // character, and the studio's characters refreshed when the dressing room closes.
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Backgrounds).Connect([] {
        if (BackgroundSelector* selector = BackgroundSelector::Instance()) selector->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Studio).Connect([] {
        if (Studio* studio = Studio::Instance()) studio->Open(false);
    }));
    c.bag.Add(StudioRequests::EditCharacter().Connect([](int slotId, const StudioRequests::Action&) {
        SaveData* save = SaveData::Instance();
        CharacterEditor* editor = CharacterEditor::Instance();
        if (!save || !editor) return;
        for (const auto& record : save->CharacterSlots())
            if (record && record->slotId == slotId) editor->Open(slotId, record, 0);
    }));
    c.bag.Add(StudioRequests::OfferSpinWheel().Connect([] {
        SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitEditBackground);
    }));
    c.bag.Add(EditorRequests::RefreshStudio().Connect([] {
        if (Studio* studio = Studio::Instance(); studio && studio->IsOpened()) studio->Refresh();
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
    RegisterProgressionComponents();
    RegisterStudioComponents();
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
