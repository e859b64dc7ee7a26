/*
 * Keeps a banner in step with the screen and pays out rewarded advertisements. Initialize starts
 * the network once; its consent answer loads the first rewarded advertisement and lets Update
 * manage the banner. Show stores the reward, the advertisement's events then set flags, and Update
 * reads these to pay or to report an early close. The payout therefore depends on Update being
 * called, and the reward runs inside it, not inside an advertisement's callback.
 */
#include "app/AdsManager.h"

#include "app/MainCanvas.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/services/Advertising.h"
#include "platform/services/Services.h"

namespace pelloria {

// ---- BannerAds ----

void BannerAds::Load() {
    if (bannerAd_) {
        bannerAd_->Destroy();
        bannerAd_.reset();
    }
    bannerAd_ = Services::Ads().CreateBanner(bannerAdUnitId, {320, 50}, AdPosition::TopLeft);
    if (!bannerAd_) return;
    bannerAd_->onLoaded = [] { Log::Debug("BannerAd_OnAdLoaded event received"); };
    bannerAd_->onFailedToLoad = [](int code) {
        Log::Debug("BannerAd_OnAdFailedToLoad event received - errorCode : " + std::to_string(code));
    };
    bannerAd_->onClicked = [] { Log::Debug("BannerAd_OnAdClicked event received"); };
    bannerAd_->Load();
    // Set as soon as the load is asked for, not on onLoaded, so AdsManager::Update does not
    // rebuild the banner each frame while it loads.
    isShow_ = true;
}

void BannerAds::Hide() {
    if (bannerAd_) {
        bannerAd_->Destroy();
        bannerAd_.reset();
    }
    isShow_ = false;
}

// ---- RewardedAds ----

Signal<>& RewardedAds::ClosedEarlySignal() {
    static Signal<> s;
    return s;
}

// Replaces the current advertisement but leaves the flags and the stored reward alone, so a payout
// still waiting for its delay survives the reload that onClosed starts.
void RewardedAds::Load() {
    if (rewardedAd_) {
        rewardedAd_->Destroy();
        rewardedAd_.reset();
    }
    rewardedAd_ = Services::Ads().CreateRewarded(rewardedAdUnitId);
    if (!rewardedAd_) return;
    // The callbacks hold only a weak token and a raw pointer: once this object and its alive_ are
    // gone, the token has expired and the pointer is not used.
    std::weak_ptr<int> alive = alive_;
    RewardedAds* self = this;
    rewardedAd_->onLoaded = [] { Log::Debug("RewardedAd_OnRewardedAdLoaded event received"); };
    rewardedAd_->onFailedToLoad = [](int code) {
        Log::Debug("RewardedAd_OnRewardedAdFailedToLoad event received - errorCode : " + std::to_string(code));
    };
    rewardedAd_->onClicked = [] { Log::Debug("RewardedAd_OnRewardedAdClicked event received"); };
    rewardedAd_->onFailedToShow = [] { Log::Debug("RewardedAd_OnRewardedAdFailedToShow event received"); };
    rewardedAd_->onShown = [alive, self] {
        Log::Debug("RewardedAd_OnRewardedAdShown event received");
        if (!alive.expired()) self->isClosed_ = false;
    };
    rewardedAd_->onEarnedReward = [alive, self] {
        Log::Debug("RewardedAd_OnRewardedAdEarnedReward event received");
        if (!alive.expired()) self->isEarned_ = true;
    };
    rewardedAd_->onClosed = [alive, self] {
        Log::Debug("RewardedAd_OnRewardedAdClosed event received");
        if (alive.expired()) return;
        self->showing_ = false;
        self->isClosed_ = true;
        // The next advertisement is prepared at once (this one is not touched again after this).
        self->Load();
    };
    rewardedAd_->Load();
}

bool RewardedAds::Show(std::function<void()> onNextEarnedReward) {
    if (rewardedAd_ && rewardedAd_->IsLoaded()) {
        onNextEarnedReward_ = std::move(onNextEarnedReward);
        isEarned_ = false;
        isClosed_ = false;
        delayTime_ = 0.0f;
        showing_ = rewardedAd_->Show();
        if (showing_) return true;
    }
    if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr("Common/FailedToLoadAds"));
    Load();
    return false;
}

void RewardedAds::Update(float dt) {
    if (!isClosed_) return;
    delayTime_ += dt;
    // Strictly more than the delay: with frames of 0.25 s the sum is 0.25, then 0.5, and the
    // payout comes on the third frame.
    if (delayTime_ <= kPayoutDelay) return;
    // Taken out, and the state reset, before the reward runs, so a reward that calls Show again
    // does not have its new state wiped afterwards.
    auto reward = std::move(onNextEarnedReward_);
    onNextEarnedReward_ = nullptr;
    const bool earned = isEarned_;
    isClosed_ = isEarned_ = false;
    delayTime_ = 0.0f;
    // The reward event may come a moment after the close; half a second later without it, the
    // advertisement was closed before its end and pays nothing.
    if (!earned) {
        ClosedEarlySignal().Publish();
        return;
    }
    if (reward) reward();
}

// ---- AdsManager ----

void AdsManager::Update(float dt) {
    MyRewardedAds.Update(dt);
    if (!bannerWanted_) return;
    // The banner sits at the top left, where screens keep their back and close buttons: it shows
    // only on the main screen with no popup over it.
    const MainScene* scene = MainScene::Existing();
    const PopupManager* pm = PopupManager::Existing();
    const bool free = scene && scene->mainCanvas && scene->mainCanvas->GetElement().ActiveInHierarchy() &&
                      (!pm || pm->FrontmostOpen() == nullptr);
    // Acts only on a change, since Show builds a new banner each time.
    if (free != MyBannerAds.IsShown()) free ? MyBannerAds.Show() : MyBannerAds.Hide();
}

void AdsManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("AdsManager Start ::: ");
    Advertising& ads = Services::Ads();
    ads.SetLoggingEnabled(true);
    AdConfiguration config;
    config.appId = appId;
    config.consentByLocation = true;
    // The consent answer may come after the manager is gone; the handle then gives null.
    Handle<AdsManager> self(this);
    ads.Initialize(config, [self](const std::string& consent) {
        Log::Info("Ads consent: " + consent);
        AdsManager* m = self.Get();
        if (!m) return;
        m->consentState_ = consent;
        m->bannerWanted_ = true;
        m->MyRewardedAds.Load();
    });
}

}  // namespace pelloria
