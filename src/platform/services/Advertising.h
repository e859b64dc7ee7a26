#pragma once
// Advertising: consent, a banner and rewarded advertisements, with the events the game listens to.
//
// Events arrive on the main thread during a later frame's update, never inside the call that
// caused them, so a handler may destroy the advertisement it was called for (the game replaces a
// closed rewarded advertisement with a fresh one from inside its closed handler).
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace pelloria {

struct AdConfiguration {
    std::string appId;
    // Ask for consent only where the player's location requires it.
    bool consentByLocation = true;
};

enum class AdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onFailedToLoad;
    std::function<void()> onClicked;

    // Requests an advertisement; when it arrives the banner shows.
    virtual void Load() = 0;
    // Removes the banner for good; no event follows.
    virtual void Destroy() = 0;
    virtual bool IsShowing() const = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onFailedToLoad;
    std::function<void()> onShown;
    std::function<void()> onClicked;
    std::function<void()> onFailedToShow;
    std::function<void()> onEarnedReward;
    std::function<void()> onClosed;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Covers the screen with the advertisement; false (and failed to show) when none is loaded.
    virtual bool Show() = 0;
    // Forgets the advertisement, closing it without reward if it is showing; no event follows.
    virtual void Destroy() = 0;
};

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void SetLoggingEnabled(bool enabled) = 0;
    // `onInitialized` receives the consent state as text.
    virtual void Initialize(const AdConfiguration& config,
                            std::function<void(const std::string& consentState)> onInitialized) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, glm::ivec2 size, AdPosition position) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace pelloria
