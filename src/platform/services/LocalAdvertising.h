#pragma once
// The desktop's advertising: the banner is a pastel strip at the top left, a rewarded advertisement
// a full-screen overlay with a countdown. Its reward is earned only when the countdown has run out;
// the close button appears then, and skipping before that closes it without a reward.
//
// PELLORIA_ADS chooses what the network does: "fill" (default) loads every request with a 5 s
// countdown, "instant" the same with no countdown, "nofill" fails every request with no-fill.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/Advertising.h"

namespace pelloria {

class Text;
class ServiceButton;

enum class AdsMode { Fill, NoFill, Instant };
// PELLORIA_ADS, or fill when unset; an unknown value warns and counts as fill.
AdsMode AdsModeFromEnvironment();

class LocalAdvertising : public Advertising {
public:
    // The error code of a request the network has nothing for.
    static constexpr int noFillErrorCode = 3;
    static constexpr float fillCountdownSeconds = 5.0f;

    explicit LocalAdvertising(AdsMode mode = AdsModeFromEnvironment());

    void SetLoggingEnabled(bool enabled) override { logging_ = enabled; }
    void Initialize(const AdConfiguration& config,
                    std::function<void(const std::string& consentState)> onInitialized) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, glm::ivec2 size, AdPosition position) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    AdsMode Mode() const { return mode_; }
    float CountdownSeconds() const { return mode_ == AdsMode::Instant ? 0.0f : fillCountdownSeconds; }
    bool IsInitialized() const { return initialized_; }

private:
    AdsMode mode_;
    bool logging_ = false;
    bool initialized_ = false;
};

// The full-screen advertisement (template "AdOverlay").
class AdOverlay : public Component {
public:
    Text* countdownText = nullptr;
    ServiceButton* closeButton = nullptr;
    ServiceButton* skipButton = nullptr;
    ServiceButton* adButton = nullptr;  // the advertisement itself: a tap is a click

    // Set by the advertisement being shown.
    std::function<void()> onCountdownEnded;
    std::function<void(bool rewarded)> onClose;
    std::function<void()> onAdClicked;

    // Starts the countdown (0: ended at once).
    void Begin(float seconds);
    float SecondsLeft() const { return remaining_; }
    bool CountdownEnded() const { return ended_; }
    // Takes the overlay down; `rewarded` when the countdown had ended.
    void Finish();

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    void OnCreated() override;
    std::string TypeName() const override { return "AdOverlay"; }

private:
    void End();
    void Refresh();
    float remaining_ = 0.0f;
    bool running_ = false;
    bool ended_ = false;
    bool finished_ = false;
    int shownSeconds_ = -1;
};

}  // namespace pelloria
