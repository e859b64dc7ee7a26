/*
 * Plays the part of an advertising network on the desktop. Advertisements made here copy the
 * network's settings and show themselves as elements built from templates through ServiceOverlay.
 * Their events are posted rather than called directly, so each posted step must check again that
 * the advertisement still exists and has not been destroyed. A rewarded advertisement drives an
 * AdOverlay: it installs its callbacks, starts the countdown, and turns the overlay's callbacks
 * into its own events.
 */
#include "platform/services/LocalAdvertising.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/Text.h"

namespace pelloria {

AdsMode AdsModeFromEnvironment() {
    const char* v = std::getenv("PELLORIA_ADS");
    // An empty variable counts as unset and gives no warning. The names must match exactly, in
    // lower case.
    if (!v || !*v) return AdsMode::Fill;
    const std::string s(v);
    if (s == "fill") return AdsMode::Fill;
    if (s == "nofill") return AdsMode::NoFill;
    if (s == "instant") return AdsMode::Instant;
    Log::WarningOnce("PELLORIA_ADS: expected fill, nofill or instant, got \"" + s + "\"; using fill");
    return AdsMode::Fill;
}

namespace {

// Everything an advertisement needs to know of the network, copied when it is made.
struct AdNetwork {
    AdsMode mode;
    // Seconds until the reward; only rewarded advertisements use it.
    float countdown;
    // Being a copy, it does not follow later SetLoggingEnabled calls; switch logging on before
    // creating the advertisement.
    bool logging;
    void Note(const std::string& line) const {
        if (logging) Log::Debug("Ads: " + line);
    }
};

class LocalBannerAd : public BannerAd {
public:
    LocalBannerAd(AdNetwork network, std::string unitId, glm::ivec2 size, AdPosition position)
        : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}
    ~LocalBannerAd() override { Destroy(); }

    void Load() override {
        if (destroyed_) return;
        network_.Note("banner " + unitId_ + " requested");
        // Expires when the advertisement is deleted, as `alive_` is its only owner. The posted
        // function must test it first, before touching any member through `this`.
        std::weak_ptr<int> alive = alive_;
        ServiceOverlay::Post([this, alive] {
            if (alive.expired() || destroyed_) return;
            if (network_.mode == AdsMode::NoFill) {
                // Calls a copy, because the handler may delete this banner and with it the stored
                // function that would still be running.
                if (auto cb = onFailedToLoad) cb(LocalAdvertising::noFillErrorCode);
                return;
            }
            // A repeated Load keeps the strip that is already up and raises onLoaded again.
            if (!strip_) Build();
            if (auto cb = onLoaded) cb();
        });
    }

    // Final: later Load calls do nothing, and requests or clicks still queued drop out when they
    // see `destroyed_`. Calling it again, as the destructor does, is harmless.
    void Destroy() override {
        destroyed_ = true;
        if (Element* e = strip_.Get()) e->Destroy();
        strip_ = {};
    }

    bool IsShowing() const override { return strip_.Get() != nullptr; }

private:
    void Build() {
        Element* e = ServiceOverlay::Instantiate("AdBanner");
        if (!e) return;
        // Under the full-screen overlays, which cover it like any other screen.
        e->SetAsFirstSibling();
        // In these coordinates x runs from 0 at the left to 1 at the right, and y from 0 at the
        // bottom to 1 at the top.
        glm::vec2 anchor{0, 1};
        switch (position_) {
            case AdPosition::Top: anchor = {0.5f, 1}; break;
            case AdPosition::TopLeft: anchor = {0, 1}; break;
            case AdPosition::TopRight: anchor = {1, 1}; break;
            case AdPosition::Bottom: anchor = {0.5f, 0}; break;
            case AdPosition::BottomLeft: anchor = {0, 0}; break;
            case AdPosition::BottomRight: anchor = {1, 0}; break;
        }
        // With anchors and pivot at the same point, the strip's own corner or edge centre lies on
        // that of its parent. For TopRight, (1, 1), its top right corner meets the parent's, and
        // the strip extends left and down from there.
        e->anchorMin = e->anchorMax = e->pivot = anchor;
        e->anchoredPosition = {0, 0};
        e->sizeDelta = glm::vec2(size_);
        if (auto* button = e->Find<ServiceButton>()) {
            std::weak_ptr<int> alive = alive_;
            button->onClick = [this, alive] {
                if (alive.expired() || destroyed_) return;
                network_.Note("banner " + unitId_ + " clicked");
                // Posted so that onClicked does not run inside the button's own click handling.
                // The checks are repeated because the banner may be destroyed in between.
                ServiceOverlay::Post([this, alive] {
                    if (alive.expired() || destroyed_) return;
                    if (auto cb = onClicked) cb();
                });
            };
        }
        strip_ = Handle<Element>(e);
    }

    AdNetwork network_;
    std::string unitId_;
    glm::ivec2 size_;
    AdPosition position_;
    Handle<Element> strip_;
    bool destroyed_ = false;
    // The value is never read; only its lifetime counts.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Moves from Empty through Loading and Loaded to Showing and Used. A no-fill answer leads back to
// Empty, and Load may start again from Empty or Used. Destroyed can be entered from any state and
// is never left.
class LocalRewardedAd : public RewardedAd {
public:
    LocalRewardedAd(AdNetwork network, std::string unitId) : network_(network), unitId_(std::move(unitId)) {}
    ~LocalRewardedAd() override { Destroy(); }

    void Load() override {
        if (state_ == State::Destroyed) return;
        if (state_ == State::Showing) {
            Log::Warning("Ads: a rewarded advertisement cannot load while it is showing");
            return;
        }
        if (state_ == State::Loaded) return;
        state_ = State::Loading;
        network_.Note("rewarded " + unitId_ + " requested");
        std::weak_ptr<int> alive = alive_;
        ServiceOverlay::Post([this, alive] {
            // The state check also settles double requests: if Load was called twice, the first
            // answer leaves Loading and the second finds nothing to do.
            if (alive.expired() || state_ != State::Loading) return;
            if (network_.mode == AdsMode::NoFill) {
                state_ = State::Empty;
                if (auto cb = onFailedToLoad) cb(LocalAdvertising::noFillErrorCode);
                return;
            }
            state_ = State::Loaded;
            if (auto cb = onLoaded) cb();
        });
    }

    bool IsLoaded() const override { return state_ == State::Loaded; }

    // Fails without an event after Destroy; otherwise a failure queues onFailedToShow and leaves
    // the state unchanged.
    bool Show() override {
        if (state_ == State::Destroyed) return false;
        AdOverlay* overlay = nullptr;
        if (state_ == State::Loaded) {
            if (Element* e = ServiceOverlay::Instantiate("AdOverlay")) overlay = e->Find<AdOverlay>();
            if (!overlay) Log::Error("Ads: the advertisement overlay cannot be shown");
        }
        if (!overlay) {
            Raise(&RewardedAd::onFailedToShow);
            return false;
        }
        state_ = State::Showing;
        overlay_ = Handle<Element>(&overlay->GetElement());
        std::weak_ptr<int> alive = alive_;
        // The callbacks must be in place before Begin, which with a countdown of 0 calls this one
        // immediately.
        overlay->onCountdownEnded = [this, alive] {
            if (!alive.expired()) Raise(&RewardedAd::onEarnedReward);
        };
        // The rewarded flag is ignored here because the reward has already been reported when the
        // countdown ended.
        overlay->onClose = [this, alive](bool) {
            if (alive.expired() || state_ != State::Showing) return;
            state_ = State::Used;
            overlay_ = {};
            Raise(&RewardedAd::onClosed);
        };
        overlay->onAdClicked = [this, alive] {
            if (!alive.expired()) Raise(&RewardedAd::onClicked);
        };
        // Queued ahead of Begin, so that onShown is posted before onEarnedReward even when there
        // is no countdown.
        Raise(&RewardedAd::onShown);
        overlay->Begin(network_.countdown);
        return true;
    }

    void Destroy() override {
        if (state_ == State::Destroyed) return;
        state_ = State::Destroyed;
        if (Element* e = overlay_.Get()) {
            if (auto* o = e->Find<AdOverlay>()) {
                // Detached first, so that taking the overlay down cannot report back to this
                // advertisement.
                o->onClose = nullptr;
                o->onCountdownEnded = nullptr;
                o->onAdClicked = nullptr;
            }
            e->Destroy();
        }
        overlay_ = {};
    }

private:
    enum class State { Empty, Loading, Loaded, Showing, Used, Destroyed };

    // Takes a pointer to the handler member, not the handler, so whatever is assigned at delivery
    // time gets called. Events still queued when Destroy is called are dropped.
    void Raise(std::function<void()> RewardedAd::*event) {
        std::weak_ptr<int> alive = alive_;
        ServiceOverlay::Post([this, alive, event] {
            if (alive.expired() || state_ == State::Destroyed) return;
            // A copy: the handler may destroy this advertisement.
            if (auto cb = this->*event) cb();
        });
    }

    AdNetwork network_;
    std::string unitId_;
    State state_ = State::Empty;
    Handle<Element> overlay_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

LocalAdvertising::LocalAdvertising(AdsMode mode) : mode_(mode) {}

// The configuration only supplies the app id for the log line. `onInitialized` runs before this
// call returns, so whatever it uses must be ready beforehand.
void LocalAdvertising::Initialize(const AdConfiguration& config,
                                  std::function<void(const std::string& consentState)> onInitialized) {
    if (logging_) Log::Debug("Ads: initialised for " + (config.appId.empty() ? std::string("(no app id)") : config.appId));
    initialized_ = true;
    // No consent form on this desktop build: the answer is there at once.
    if (onInitialized) onInitialized("NotRequired");
}

std::unique_ptr<BannerAd> LocalAdvertising::CreateBanner(const std::string& unitId, glm::ivec2 size, AdPosition position) {
    return std::make_unique<LocalBannerAd>(AdNetwork{mode_, CountdownSeconds(), logging_}, unitId, size, position);
}

std::unique_ptr<RewardedAd> LocalAdvertising::CreateRewarded(const std::string& unitId) {
    return std::make_unique<LocalRewardedAd>(AdNetwork{mode_, CountdownSeconds(), logging_}, unitId);
}

// ---------------------------------------------------------------- AdOverlay
void AdOverlay::BindFields(TemplateBinder& b) {
    // Any of these may remain null if the template lacks the element, hence the null tests
    // wherever they are used.
    b.Field("countdownText", countdownText);
    b.Field("closeButton", closeButton);
    b.Field("skipButton", skipButton);
    b.Optional("adButton", adButton);
}

void AdOverlay::OnCreated() {
    // Closing and skipping share one path; `ended_` alone decides whether the advertisement counts
    // as rewarded.
    if (closeButton) closeButton->onClick = [this] { Finish(); };
    if (skipButton) skipButton->onClick = [this] { Finish(); };
    if (adButton)
        adButton->onClick = [this] {
            if (auto cb = onAdClicked) cb();
        };
    if (closeButton) closeButton->GetElement().SetActive(false);
}

// Negative times count as 0. Resetting `shownSeconds_` to -1, which no countdown shows, forces the
// first Refresh to write the text.
void AdOverlay::Begin(float seconds) {
    remaining_ = std::max(0.0f, seconds);
    running_ = true;
    ended_ = false;
    shownSeconds_ = -1;
    if (remaining_ <= 0.0f) End();
    else Refresh();
}

void AdOverlay::Update(float) {
    if (!running_ || ended_) return;
    // Real time: pausing the game does not stop an advertisement.
    remaining_ -= Time::UnscaledDeltaTime();
    if (remaining_ <= 0.0f) End();
    else Refresh();
}

void AdOverlay::Refresh() {
    // Rounds up, so 4.2 seconds left shows 5 and 0.3 shows 1; 0 is not shown, because End takes
    // over there.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_ || !countdownText) return;
    shownSeconds_ = seconds;
    // Set before Tr is called, so the translated text can use the new number.
    Localization::Instance().SetToken("Seconds", std::to_string(seconds));
    countdownText->SetText(Tr("Services/AdRewardIn"));
}

// Swaps the skip button for the close button. The callback comes last, when the overlay already
// counts as ended.
void AdOverlay::End() {
    remaining_ = 0.0f;
    ended_ = true;
    if (countdownText) countdownText->SetText(Tr("Services/AdRewardEarned"));
    if (skipButton) skipButton->GetElement().SetActive(false);
    if (closeButton) closeButton->GetElement().SetActive(true);
    if (auto cb = onCountdownEnded) cb();
}

void AdOverlay::Finish() {
    // Lets only the first press through, so onClose is called at most once. Begin does not reset
    // this flag: an overlay serves a single showing.
    if (finished_) return;
    finished_ = true;
    running_ = false;
    GetElement().Destroy();
    if (auto cb = onClose) cb(ended_);
}

}  // namespace pelloria
