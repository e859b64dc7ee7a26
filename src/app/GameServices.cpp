#include "app/GameServices.h"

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
bool saveUnavailable = false;
std::string saveProblem;
}  // namespace

void GameServices::InitializePush() {
    if (initializePush) initializePush();
}

void GameServices::InitializeAds() {
    if (initializeAds) initializeAds();
}

SaveData* GameServices::Save() { return Store().get(); }

void GameServices::Reset() { Store().reset(); }

void GameServices::LoadSaveData() {
    if (Store()) return;
    Log::Info("Load SaveData...");
    Preferences* prefs = Preferences::Current();
    std::string error;
    auto settings = SaveSettings::Load(&error, Application::Instance().Options().assetDir.empty()
                                                   ? std::string(PELLORIA_ASSET_DIR)
                                                   : Application::Instance().Options().assetDir);
    if (!prefs || !prefs->IsPersistent() || !settings) {
        saveUnavailable = true;
        saveProblem = !prefs || !prefs->IsPersistent() ? Application::Instance().PrefsError() : error;
        Log::Error("SaveData: progress cannot be saved: " + saveProblem);
        return;
    }
    Store() = std::make_unique<SaveData>(*prefs, Application::Instance().Options().dataDir, *settings);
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
