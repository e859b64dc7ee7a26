#include "platform/services/LocalAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/Services.h"

namespace pelloria {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

std::string NewToken() {
    // Not the game's seeded chance: a token must differ between devices and runs.
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string token;
    token.reserve(64);
    for (int i = 0; i < 16; ++i) {
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k) token.push_back(hex[(v >> (k * 4)) & 15u]);
    }
    return token;
}

std::string IsoTime(const LocalDateTime& t) {
    const int off = t.utcOffsetMinutes;
    const int a = off < 0 ? -off : off;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.nanosecond / 1000000, off < 0 ? '-' : '+', a / 60, a % 60);
    return buf;
}

}  // namespace

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    // The answer comes back on the main thread later, as it does from a real service.
    ServiceOverlay::Post([answer = answer_, onDone = std::move(onDone)] {
        if (onDone) onDone(answer);
    });
}

void LocalAnalytics::SetTokenRegistrationOnInitEnabled(bool enabled) {
    registration_ = enabled;
    if (!enabled || tokenSent_) return;
    tokenSent_ = true;
    if (token_.empty()) token_ = NewToken();
    // Delivered in a later frame, so the game can subscribe after switching registration on.
    std::weak_ptr<int> alive = alive_;
    ServiceOverlay::Post([this, alive] {
        if (alive.expired() || !registration_) return;
        if (auto cb = onTokenReceived) cb(token_);
    });
}

std::string LocalAnalytics::EventLine(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(Clock::LocalNow());
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    line["parameters"] = std::move(params);
    // Text that is not UTF-8 is written with replacement characters rather than lost.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (name.empty()) {
        Log::WarningOnce("Analytics: an event without a name was dropped");
        return;
    }
    const std::string dir = Services::Environment().dataDir;
    if (dir.empty()) {
        Log::WarningOnce("Analytics: no data folder; events are not recorded");
        return;
    }
    const std::string path = (std::filesystem::path(dir) / fileName).string();
    const std::string line = EventLine(name, parameters);
    // One write of the whole line in append mode: lines never interleave or break off halfway
    // unless the disk is full.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::WarningOnce("Analytics: " + path + ": cannot be opened: " + std::strerror(errno));
        return;
    }
    const ssize_t n = ::write(fd, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        Log::WarningOnce("Analytics: " + path + ": an event could not be written: " + std::strerror(errno));
        // A short write would leave half a line: cut it back off.
        if (n > 0) {
            const off_t end = ::lseek(fd, 0, SEEK_END);
            if (end >= n && ::ftruncate(fd, end - n) != 0) Log::WarningOnce("Analytics: " + path + ": cannot be repaired");
        }
    }
    ::close(fd);
}

}  // namespace pelloria
