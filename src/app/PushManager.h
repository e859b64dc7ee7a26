#pragma once
// Push messaging and analytics. Analytics events go out only once the service is ready and the
// player's consent allows it, and never carry the push token or the player's name.
#include <string>

#include "app/Singleton.h"
#include "platform/services/Analytics.h"

namespace pelloria {

class PushManager : public Singleton<PushManager> {
public:
    void Initialize();
    bool ServicesReady() const { return servicesReady_; }
    // The registration token of this device, kept in memory only.
    bool HasToken() const { return !token_.empty(); }
    std::string TypeName() const override { return "PushManager"; }

private:
    friend class AnalyticsEvents;
    bool servicesReady_ = false;
    bool initializing_ = false;
    std::string token_;
};

class AnalyticsEvents {
public:
    // Consent states of the advertising network under which analytics may be sent.
    static bool ConsentAllows(const std::string& consentState);
    // Sends the event when allowed; returns whether it went out. A parameter whose value holds the
    // player's name or the push token is sent as "(withheld)".
    static bool Send(const std::string& name, const AnalyticsParameters& parameters);
};

}  // namespace pelloria
