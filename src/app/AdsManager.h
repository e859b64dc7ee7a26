#pragma once
// The game's advertisements: a small banner and rewarded advertisements that pay after watching.
// A reward is paid half a second after the advertisement has closed with its reward earned; one
// closed early pays nothing.
#include <functional>
#include <memory>
#include <string>

#include "app/Popup.h"
#include "app/Singleton.h"
#include "platform/reactive/Signal.h"
#include "platform/services/Advertising.h"

namespace pelloria {

class BannerAds {
public:
    std::string bannerAdUnitId = "pelloria-banner";
    void Load();
    void Show() { Load(); }
    void Hide();
    bool IsShown() const { return isShow_; }

private:
    std::unique_ptr<BannerAd> bannerAd_;
    bool isShow_ = false;
};

class RewardedAds {
public:
    static constexpr float kPayoutDelay = 0.5f;
    std::string rewardedAdUnitId = "pelloria-rewarded";

    void Load();
    // True when an advertisement is being shown; otherwise the player is told and a new one loads.
    bool Show(std::function<void()> onNextEarnedReward);
    // Half a second after the advertisement closed: runs the reward when it was earned, otherwise
    // tells ClosedWithoutReward.
    void Update(float dt);
    bool IsShowing() const { return showing_; }
    // Told when an advertisement closed without its reward (skipped).
    static Sink<> ClosedWithoutReward() { return Sink<>(ClosedEarlySignal()); }

private:
    static Signal<>& ClosedEarlySignal();
    std::unique_ptr<RewardedAd> rewardedAd_;
    std::function<void()> onNextEarnedReward_;
    bool isClosed_ = false, isEarned_ = false, showing_ = false;
    float delayTime_ = 0.0f;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AdsManager : public Singleton<AdsManager> {
public:
    std::string appId = "pelloria-app";
    BannerAds MyBannerAds;
    RewardedAds MyRewardedAds;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // The consent state the advertising network answered ("NotRequired", "Obtained", ...); empty before.
    const std::string& ConsentState() const { return consentState_; }
    void Update(float dt) override;
    std::string TypeName() const override { return "AdsManager"; }

private:
    bool initialized_ = false;
    bool bannerWanted_ = false;
    std::string consentState_;
};

}  // namespace pelloria
