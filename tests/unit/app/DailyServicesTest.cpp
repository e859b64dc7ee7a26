// The frame's daily services: a rewarded advertisement pays only after it closed with its reward
// earned, analytics go out only with consent and never carry the player's name or the push
// token, and the game's day turns over at midnight but never goes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTables.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "app/AdsManager.h"
#include "app/FrameComponents.h"
#include "app/GameDay.h"
#include "app/PushManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/Advertising.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

// An advertising network the test drives by hand: every advertisement loads at once, and the
// test says when the reward is earned and when the player closes it.
struct FakeNetwork {
    // The last advertisement loaded, not owned. `Earn` and `CloseAd` go straight through it, so a
    // test calls `ads.Load()` before either.
    RewardedAd* current = nullptr;
    // Read when `Initialize` is called, so a test sets it before initializing `AdsManager`.
    std::string consent = "NotRequired";
    int shown = 0;
};

class FakeRewarded : public RewardedAd {
public:
    explicit FakeRewarded(FakeNetwork& n) : net_(n) {}
    ~FakeRewarded() override {
        // Only the advertisement still on record clears the pointer: when a newer one has loaded
        // before this one is destroyed, `current` already points to the newer one and must stay.
        if (net_.current == this) net_.current = nullptr;
    }
    void Load() override { net_.current = this; }
    bool IsLoaded() const override { return true; }
    bool Show() override {
        ++net_.shown;
        // Raised inside the call, before `Show` returns, so a listener runs while the caller is
        // still waiting for the result.
        if (onShown) onShown();
        return true;
    }
    void Destroy() override {}

private:
    FakeNetwork& net_;
};

class FakeBanner : public BannerAd {
public:
    void Load() override {}
    void Destroy() override {}
    bool IsShowing() const override { return false; }
};

class FakeAdvertising : public Advertising {
public:
    explicit FakeAdvertising(FakeNetwork& n) : net_(n) {}
    void SetLoggingEnabled(bool) override {}
    // Answers before returning, so a test sees the outcome of the consent without running any
    // frames.
    void Initialize(const AdConfiguration&, std::function<void(const std::string&)> done) override { done(net_.consent); }
    std::unique_ptr<BannerAd> CreateBanner(const std::string&, glm::ivec2, AdPosition) override {
        return std::make_unique<FakeBanner>();
    }
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string&) override { return std::make_unique<FakeRewarded>(net_); }

private:
    FakeNetwork& net_;
};

// Analytics that answer at once and keep what was sent.
struct Sent {
    std::vector<std::pair<std::string, AnalyticsParameters>> events;
    bool registration = false;
};
class FakeAnalytics : public Analytics {
public:
    FakeAnalytics(Sent& s, DependencyStatus status) : sent_(s), status_(status) {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { done(status_); }
    void SetTokenRegistrationOnInitEnabled(bool on) override {
        sent_.registration = on;
        // The token arrives inside this call, and only if a listener is already set; switching
        // registration off never produces one.
        if (on && onTokenReceived) onTokenReceived("tok-SECRET-123");
    }
    void LogEvent(const std::string& name, const AnalyticsParameters& p) override { sent_.events.emplace_back(name, p); }

private:
    Sent& sent_;
    DependencyStatus status_;
};

class DailyServicesTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        test::LoadGameTables();
        RegisterUiComponents();
        RegisterFrameComponents();
        // The fake keeps a reference to `net`, which belongs to the fixture, so `TearDown` resets
        // the services while `net` still exists.
        Services::Install(std::make_unique<FakeAdvertising>(net));
        unsetenv("PELLORIA_SAVE_KEY");
        std::string error;
        auto settings = SaveSettings::Load(&error);
        ASSERT_TRUE(settings) << error;
        prefs = Preferences::Open(dir->Path());
        save = std::make_unique<SaveData>(*prefs, dir->Path(), *settings);
        save->Load();
    }
    void TearDown() override {
        // The scene goes first, while the services and the save still exist. `save` was built on
        // `*prefs`, so it is released before `prefs`. The clock and the game's day are
        // process-wide and are put back so that the next test does not start on a date set here.
        SceneFixture::TearDown();
        Services::Reset();
        save.reset();
        prefs.reset();
        Clock::UseSystemClock();
        GameDay::Reset();
    }
    void Earn() { net.current->onEarnedReward(); }
    void CloseAd() { net.current->onClosed(); }
    void Run(RewardedAds& ads, float seconds) {
        // Steps of 0.05 seconds, as frames would come. Rounding of the float sum can add one step,
        // so 0.4 seconds means at most 0.45, still short of the half-second wait.
        for (float t = 0; t < seconds; t += 0.05f) ads.Update(0.05f);
    }

    FakeNetwork net;
    std::unique_ptr<test::TempDir> dir = std::make_unique<test::TempDir>();
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
};

TEST_F(DailyServicesTest, ARewardIsPaidOnceHalfASecondAfterTheAdvertisementClosedWithItEarned) {
    RewardedAds ads;
    ads.Load();
    int paid = 0;
    ASSERT_TRUE(ads.Show([&] { ++paid; }));
    // Earned before the close or after it: the payout waits for both, then half a second.
    Earn();
    // A whole second with the reward earned but the advertisement still open: the wait must not
    // start at the reward.
    Run(ads, 1.0f);
    EXPECT_EQ(paid, 0);
    CloseAd();
    Run(ads, 0.4f);
    EXPECT_EQ(paid, 0);
    // Together with the 0.4 seconds before, at least 0.6 have passed since the close, so the
    // payout is due.
    Run(ads, 0.2f);
    EXPECT_EQ(paid, 1);
    Run(ads, 2.0f);
    EXPECT_EQ(paid, 1);
    // The second round reverses the events, close first and reward after, and must pay just the
    // same.
    ASSERT_TRUE(ads.Show([&] { ++paid; }));
    CloseAd();
    Earn();
    Run(ads, 0.6f);
    EXPECT_EQ(paid, 2);
}

TEST_F(DailyServicesTest, AnAdvertisementClosedBeforeItsEndPaysNothingAndSaysSo) {
    RewardedAds ads;
    ads.Load();
    int paid = 0, early = 0;
    Subscription sub = RewardedAds::ClosedWithoutReward().Connect([&] { ++early; });
    ASSERT_TRUE(ads.Show([&] { ++paid; }));
    CloseAd();
    // Long enough for the wait after the close to run out with no reward, which is when the early
    // close is reported.
    Run(ads, 1.0f);
    // A reward event long after the close does not revive the payout.
    Earn();
    Run(ads, 2.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(early, 1);
}

TEST_F(DailyServicesTest, ASecondShowBeforeThePayoutReplacesTheWaitingReward) {
    RewardedAds ads;
    ads.Load();
    std::vector<int> paid;
    ASSERT_TRUE(ads.Show([&] { paid.push_back(1); }));
    // Each callback pushes its own number, so the list shows which reward was paid as well as how
    // many.
    ASSERT_TRUE(ads.Show([&] { paid.push_back(2); }));
    Earn();
    CloseAd();
    Run(ads, 1.0f);
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST_F(DailyServicesTest, AnalyticsGoOutOnlyWithConsentAndWithoutNameOrToken) {
    struct Case {
        const char* consent;
        DependencyStatus status;
        bool sent;
    };
    // The first two cases send. The next two fail on consent alone and the last on the service
    // status alone, so each condition is shown to block by itself.
    for (Case c : {Case{"NotRequired", DependencyStatus::Available, true}, Case{"Obtained", DependencyStatus::Available, true},
                   Case{"Required", DependencyStatus::Available, false}, Case{"Denied", DependencyStatus::Available, false},
                   Case{"NotRequired", DependencyStatus::UnavailableMissing, false}}) {
        SceneManager::Instance().Clear();
        Sent sent;
        Services::Install(std::make_unique<FakeAnalytics>(sent, c.status));
        net.consent = c.consent;
        save->SetPlayerName("Mirabel");
        Log::StartCapture();
        PushManager::Instance()->Initialize();
        AdsManager::Instance()->Initialize();
        Log::StopCapture();
        const bool went = AnalyticsEvents::Send("episode_clear", {{"episode_id", "101"}, {"raw_data", "by Mirabel"},
                                                                  {"note", "tok-SECRET-123"}});
        EXPECT_EQ(went, c.sent) << c.consent;
        ASSERT_EQ(sent.events.size(), c.sent ? 1u : 0u) << c.consent;
        // Nothing was recorded in a blocked case, so there is no first event to look at.
        if (!c.sent) continue;
        const AnalyticsParameters& p = sent.events[0].second;
        // A harmless value passes unchanged, while one that merely contains the name, "by
        // Mirabel", is replaced whole rather than having the name cut out.
        EXPECT_EQ(p[0].second, "101");
        EXPECT_EQ(p[1].second, "(withheld)");
        EXPECT_EQ(p[2].second, "(withheld)");
    }
}

TEST_F(DailyServicesTest, WithPushOffNoTokenIsAskedFor) {
    Sent sent;
    Services::Install(std::make_unique<FakeAnalytics>(sent, DependencyStatus::Available));
    // Set before `Initialize`, which decides there whether to register. The services still become
    // ready; the fake hands out a token only when registration is switched on, so none is held.
    save->option.push = false;
    PushManager::Instance()->Initialize();
    EXPECT_TRUE(PushManager::Instance()->ServicesReady());
    EXPECT_FALSE(sent.registration);
    EXPECT_FALSE(PushManager::Instance()->HasToken());
}

TEST_F(DailyServicesTest, TheGameDayTurnsAtMidnightAndNeverGoesBack) {
    // Drops the day left by earlier use: as the day never goes back, a later one would hide the
    // turn tested here.
    GameDay::Reset();
    Clock::Set(*Clock::ParseLocal("2026-05-01 23:59:58"));
    int changes = 0;
    Subscription sub = GameDay::DayChanged().Connect([&](std::int64_t) { ++changes; });
    GameDay::Poll();
    const std::int64_t first = GameDay::Today();
    // 23:59:58 plus one second is still the same day; the two seconds added further down reach
    // 00:00:01 on the next.
    Clock::Advance(1.0);
    GameDay::Poll();
    EXPECT_EQ(changes, 0);
    Clock::Advance(2.0);
    GameDay::Poll();
    // A second poll on the new day must not report the change again.
    GameDay::Poll();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GameDay::Today(), first + 1);
    // The system clock put back two days: the game's day stays; coming forward again to the same
    // day tells nothing new.
    Clock::Set(*Clock::ParseLocal("2026-04-30 10:00:00"));
    Log::StartCapture();
    GameDay::Poll();
    EXPECT_EQ(GameDay::Today(), first + 1);
    Log::StopCapture();
    // 2 May is the day already reached at `first + 1`, so the count stays at one.
    Clock::Set(*Clock::ParseLocal("2026-05-02 10:00:00"));
    GameDay::Poll();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace pelloria
