#pragma once
// Push messaging and analytics: the dependency check, push-token registration and its events,
// and analytics events with text parameters. The push token is private to the player's device:
// nothing may write it to a log.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    // Checks (and where it can, fixes) what the service needs; the answer comes on the main thread
    // in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    // With it on, a push token is requested and handed to onTokenReceived in a later frame.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    std::function<void(const std::string& token)> onTokenReceived;
    std::function<void(const std::string& sender)> onMessageReceived;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace pelloria
