/*
 * Joins the daily features (missions, attendance, wheel, options, advertising and push) to the
 * signals of the scene, the menu and the application. Signals flow in through the connections kept
 * in c.bag, and each handler finds its target by Instance() only when it runs, doing without a
 * target that is absent. Two handlers carry a callback that must run even when no screen can take
 * it. Mission shortcuts pass through one chain of places, which opens the matching screen or
 * prepares the editor on a new character.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/AdsManager.h"
#include "app/GameDay.h"
#include "app/MainCanvas.h"
#include "app/MainScene.h"
#include "app/MissionReports.h"
#include "app/PushManager.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterSelector.h"
#include "editor/EditorRequests.h"
#include "editor/PartsItemSelector.h"
#include "game/Connections.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "progression/Attendance.h"
#include "progression/MissionList.h"
#include "progression/Option.h"
#include "progression/ProgressionRequests.h"
#include "progression/SpinWheel.h"
#include "save/SaveData.h"
#include "shop/Boutique.h"
#include "shop/GetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopRequests.h"
#include "story/CloverWorld.h"
#include "studio/BackgroundEditor.h"
#include "studio/Studio.h"

namespace pelloria {

namespace {

// The editor on a new character, from a mission's shortcut: with a part the player holds extra
// copies of chosen (dyeing), or on the outer category (shopping).
void OpenEditorForMission(ProgressionRequests::Place place) {
    // A missing selector does not stop the jump: the editor is opened after it either way.
    if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Open();
    CharacterEditor* editor = CharacterEditor::Instance();
    if (!editor) return;
    // Slot 0 with no record and episode 0 asks for neither a saved character nor a quest; the
    // studio passes a slot and its record here, the story an episode id. The part or category is
    // selected after this call, on the opened editor.
    editor->Open(0, nullptr, 0);
    PartsItemSelector* parts = editor->itemSelector;
    if (!parts) return;
    if (place == ProgressionRequests::Place::NewCharacterShopping) {
        parts->SelectOuterCategory();
    } else if (const SaveData* save = SaveData::Instance(); save && !save->ItemExtraCount().empty()) {
        // Takes the key of the first entry as the part id, without comparing the counts. With no
        // save or no entries this branch is skipped, and the editor keeps the selection it opened
        // with.
        parts->SelectParts(save->ItemExtraCount().begin()->first);
    }
}

}  // namespace

// Missions, attendance, the spin wheel, advertising and push, the options.
void ConnectDailyLife(Connections& c) {
    // Rewards already credited show in the shop's reward popup; the free boutique draw of the
    // wheel and of attendance opens the boutique on its reward draw; leaving the boutique may
    // offer the wheel.
    c.bag.Add(ProgressionRequests::ShowCurrencyReward().Connect([](MoneyType type, int amount, std::function<void()> closed) {
        // Exactly one side gets closed: the popup, or this handler, which runs it at once when
        // there is no popup. An empty callback is allowed, hence the test before the call.
        if (GetItem* popup = GetItem::Instance()) popup->Open(type, amount, std::move(closed));
        else if (closed) closed();
    }));
    c.bag.Add(ProgressionRequests::FreeBoutiqueDraw().Connect([] {
        if (Boutique* boutique = Boutique::Instance()) boutique->OpenForRewardDraw();
    }));
    c.bag.Add(ShopRequests::OfferSpinWheelOnExit().Connect([] {
        SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitBoutique);
    }));
    c.bag.Add(MainScene::PushStarting().Connect([] {
        if (PushManager* push = PushManager::Instance()) push->Initialize();
    }));
    // The two steps are independent: the window is restored even without an AdsManager. Only a
    // saved true is applied, so a saved false leaves the window in the mode it already has.
    c.bag.Add(MainScene::AdsStarting().Connect([] {
        if (AdsManager* ads = AdsManager::Instance()) ads->Initialize();
        // The window comes back as the player left it.
        if (const SaveData* save = SaveData::Instance(); save && save->Fullscreen())
            Application::Instance().SetFullscreen(true);
    }));
    c.bag.Add(MainScene::AttendanceCheck().Connect([] {
        if (Attendance* attendance = Attendance::Instance()) attendance->OpenIfDue();
    }));
    // The day number passed by the signal is not used. An open mission list refreshes its slots at
    // once, while a closed one is left alone.
    c.bag.Add(GameDay::DayChanged().Connect([](std::int64_t) {
        if (MissionList* list = MissionList::Instance(); list && list->IsOpened()) list->RefreshSlots();
        MainScene* scene = MainScene::Instance();
        // The offer is a sequence and needs the scene to run it, so both must exist. At the
        // scene's own attendance check, OpenIfDue is called directly instead.
        if (Attendance* attendance = Attendance::Instance(); attendance && scene)
            scene->Sequences().Start(attendance->OfferWhenFree());
    }));
    c.bag.Add(MainScene::FocusRegained().Connect([] {
        if (MissionList* list = MissionList::Instance()) list->UpdateAchievedMission();
    }));
    c.bag.Add(MissionReports::Reported().Connect([](MissionKind kind, int count, std::function<void()> onClosed) {
        // The callback moves into the list with the report; without a list it is run here, so the
        // reporter is not left waiting for a close that cannot come.
        if (MissionList* list = MissionList::Instance()) list->ReportProgress(kind, count, std::move(onClosed));
        else if (onClosed) onClosed();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Missions).Connect([] {
        if (MissionList* list = MissionList::Instance()) list->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Options).Connect([] {
        if (Option* option = Option::Instance()) option->Open();
    }));
    // The new state is the opposite of the saved one: a saved true calls SetFullscreen(false). The
    // change goes through Option rather than straight to Application, so the key does nothing when
    // the save or the option screen is absent.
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
    // One branch at most runs for a place. A place named here whose screen is absent ends quietly;
    // the warning is kept for places that no branch names.
    c.bag.Add(ProgressionRequests::OpenPlace().Connect([](ProgressionRequests::Place place) {
        using P = ProgressionRequests::Place;
        if (place == P::CharacterSlots) {
            if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Open();
        } else if (place == P::NewCharacterDyeing || place == P::NewCharacterShopping) {
            // Both places share this helper, which looks at place again to choose between the
            // outer category and a part with extra copies.
            OpenEditorForMission(place);
        } else if (place == P::BackgroundSlots) {
            if (BackgroundSelector* selector = BackgroundSelector::Instance()) selector->Open();
        } else if (place == P::Share) {
            if (Studio* studio = Studio::Instance()) studio->ShareScreen();
        } else if (place == P::Boutique) {
            if (Boutique* boutique = Boutique::Instance()) boutique->Open();
        } else if (place == P::StoryMap) {
            if (CloverWorld* world = CloverWorld::Instance()) world->Open();
        } else if (place == P::FreeCookies) {
            if (MessageBoxWithStore* box = MessageBoxWithStore::Instance()) box->OpenToGetCookies(Tr("MessageBox/GetCookieTitle"));
        } else {
            // A place added to the missions before its screen is wired here is named in the log.
            Log::WarningOnce("Mission shortcut: " + std::string(ProgressionRequests::ScreenOf(place)) +
                             " is not connected");
        }
    }));
}

}  // namespace pelloria
