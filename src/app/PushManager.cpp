/*
 * Brings up messaging and analytics, then filters outgoing events. The callback of the dependency
 * check marks the services ready, and until then Send returns false. Send also needs the consent
 * state from AdsManager, and it takes the player's name from SaveData to keep it out of the
 * parameters.
 */
#include "app/PushManager.h"

#include "app/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Handle.h"
#include "platform/services/Services.h"
#include "save/SaveData.h"

namespace pelloria {

void PushManager::Initialize() {
    if (initializing_) return;
    initializing_ = true;
    Analytics& analytics = Services::Analytics();
    // The callbacks hold a handle because the manager may be destroyed before they run; Get then
    // gives null and no field is touched.
    Handle<PushManager> self(this);
    analytics.CheckAndFixDependencies([self](DependencyStatus status) {
        PushManager* m = self.Get();
        if (!m) return;
        if (status != DependencyStatus::Available) {
            Log::Error("Could not resolve all push and analytics dependencies: " + std::string(DependencyStatusName(status)));
            return;
        }
        m->servicesReady_ = true;
        Analytics& a = Services::Analytics();
        const SaveData* save = SaveData::Instance();
        if (save && save->option.push) {
            // Handlers are set before registration is switched on, so a token that arrives at once
            // is not missed.
            a.onTokenReceived = [self](const std::string& token) {
                Log::Info("Push: a registration token was received");
                if (PushManager* p = self.Get()) p->token_ = token;
            };
            a.onMessageReceived = [](const std::string& sender) { Log::Info("Received a new message from: " + sender); };
            a.SetTokenRegistrationOnInitEnabled(true);
        } else {
            a.SetTokenRegistrationOnInitEnabled(false);
        }
    });
}

bool AnalyticsEvents::ConsentAllows(const std::string& consentState) {
    return consentState == "NotRequired" || consentState == "Obtained";
}

bool AnalyticsEvents::Send(const std::string& name, const AnalyticsParameters& parameters) {
    // Existing, not Instance: sending an event must not create a manager.
    const PushManager* push = PushManager::Existing();
    if (!push || !push->ServicesReady()) return false;
    const AdsManager* ads = AdsManager::Existing();
    if (!ads || !ConsentAllows(ads->ConsentState())) return false;
    const SaveData* save = SaveData::Instance();
    const std::string playerName = save ? save->PlayerName() : std::string();
    AnalyticsParameters safe = parameters;
    for (auto& [key, value] : safe) {
        // An empty string is found in any text, so without the empty checks every value would be
        // withheld while no name or token is known. With the name "Mia", "Mia's room" is replaced
        // whole.
        const bool hasName = !playerName.empty() && value.find(playerName) != std::string::npos;
        const bool hasToken = !push->token_.empty() && value.find(push->token_) != std::string::npos;
        if (hasName || hasToken) value = "(withheld)";
    }
    Services::Analytics().LogEvent(name, safe);
    return true;
}

}  // namespace pelloria
