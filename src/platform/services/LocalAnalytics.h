#pragma once
// The desktop's push messaging and analytics: the dependencies are always there, a push token is
// made on the device when registration is on (handed to the game, never written anywhere), and
// every analytics event becomes one JSON line in analytics.jsonl in the data folder:
//   {"time":"2024-05-01T09:30:00.000+09:00","name":"gacha_1x","parameters":{"boutique_index":"2"}}
#include <memory>
#include <string>

#include "platform/services/Analytics.h"

namespace pelloria {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    // `answer`: what the dependency check reports (tests try the unavailable paths).
    explicit LocalAnalytics(DependencyStatus answer = DependencyStatus::Available) : answer_(answer) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    bool TokenRegistrationEnabled() const { return registration_; }
    // The line LogEvent writes for an event at the clock's current time.
    static std::string EventLine(const std::string& name, const AnalyticsParameters& parameters);

private:
    DependencyStatus answer_;
    bool registration_ = false;
    bool tokenSent_ = false;
    std::string token_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pelloria
