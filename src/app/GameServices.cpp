#include "app/GameServices.h"

#include <deque>
#include <filesystem>

#include "app/MessageBox.h"
#include "app/SaveNotices.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Application.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {
std::unique_ptr<SaveData>& Store() {
    static std::unique_ptr<SaveData> store;
    return store;
}
// The preferences of a run that cannot save: the game plays on them and forgets them at the end.
std::unique_ptr<Preferences>& UnsavedPrefs() {
    static std::unique_ptr<Preferences> prefs;
    return prefs;
}
bool saveUnavailable = false;
StoreFault saveUnavailableFault = StoreFault::None;
std::string saveProblem;
SaveNotices notices;
// Texts waiting for the message box: one is shown at a time, and never over another message.
std::deque<std::string> waiting;
Subscription faultChanges;

void ShowWaiting() {
    if (waiting.empty()) return;
    MessageBox* box = MessageBox::Instance();
    if (box && !box->IsOpened()) {
        box->Open(Tr("MessageBox/Notice"), waiting.front());
        waiting.pop_front();
    }
    if (!waiting.empty()) Application::Instance().AtEndOfFrame(ShowWaiting);
}
}  // namespace

void GameServices::Reset() {
    faultChanges = Subscription();
    Store().reset();
    UnsavedPrefs().reset();
    saveUnavailable = false;
    saveUnavailableFault = StoreFault::None;
    saveProblem.clear();
    notices.Reset();
    waiting.clear();
}

void GameServices::LoadSaveData() {
    if (Store()) return;
    Log::Info("Load SaveData...");
    // The preferences the application opened (in memory when the file could not be).
    Preferences* prefs = Application::Instance().Prefs();
    std::string error;
    auto settings = SaveSettings::Load(&error, Application::Instance().Options().assetDir.empty()
                                                   ? std::string(PELLORIA_ASSET_DIR)
                                                   : Application::Instance().Options().assetDir);
    std::string dataDir = Application::Instance().Options().dataDir;
    if (!prefs || !prefs->IsPersistent() || !settings) {
        // The run goes on with a store in memory, so every screen has its store and the player
        // can play; the player is told that nothing is kept. The files of the real store are never
        // touched: thumbnails of this run go to a folder of their own in the cache.
        saveUnavailable = true;
        const bool unopened = !prefs || !prefs->IsPersistent();
        saveUnavailableFault = unopened ? Application::Instance().PrefsFault() : StoreFault::Unavailable;
        saveProblem = unopened ? Application::Instance().PrefsError() : error;
        Log::Error("SaveData: progress cannot be saved: " + saveProblem);
        if (!prefs || prefs->IsPersistent()) {
            UnsavedPrefs() = Preferences::OpenInMemory(&error);
            prefs = UnsavedPrefs().get();
            if (!prefs) {
                Log::Error("SaveData: no store at all: " + error);
                return;
            }
        }
        dataDir = (std::filesystem::path(Application::Instance().Options().cacheDir) / "unsaved").string();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
        if (!settings) settings = SaveSettings{};  // an unusable key: balances are neither read nor written
    }
    Store() = std::make_unique<SaveData>(*prefs, dataDir, *settings);
    Store()->Load();
}

void GameServices::ReportSaveProblems() {
    SaveNotices::State state;
    state.unsaved = saveUnavailable;
    state.openFault = saveUnavailableFault;
    if (const Preferences* prefs = Application::Instance().Prefs(); prefs && !saveUnavailable) {
        state.commitFault = prefs->Fault();
        state.pending = prefs->HasPending();
    }
    state.save = Store().get();
    for (std::string& text : notices.Take(state)) waiting.push_back(std::move(text));
    if (!faultChanges.IsActive()) {
        // Commits that start failing later in the run are told as they start.
        faultChanges = Application::Instance().StoreFaultChanged().Connect([](const StoreFault&) { ReportSaveProblems(); });
    }
    ShowWaiting();
}

}  // namespace pelloria
