#include "app/GameServices.h"

#include <filesystem>

#include "app/MessageBox.h"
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
std::string saveProblem;
}  // namespace

void GameServices::Reset() {
    Store().reset();
    UnsavedPrefs().reset();
    saveUnavailable = false;
    saveProblem.clear();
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
        saveProblem = !prefs || !prefs->IsPersistent() ? Application::Instance().PrefsError() : error;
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
    MessageBox* box = MessageBox::Instance();
    if (!box) return;
    if (saveUnavailable) {
        box->Open(Tr("MessageBox/Notice"), Tr("Common/SaveUnavailable"));
        return;
    }
    if (Store() && !Store()->DamagedValues().empty()) {
        box->Open(Tr("MessageBox/Notice"), Tr("Common/SaveDamaged"));
    }
}

}  // namespace pelloria
