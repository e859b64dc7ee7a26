/*
 * Runs the local advertising service through loading, showing, tapping and closing, and checks
 * which callbacks arrive and in what order. Callbacks of an advertisement come in a later frame,
 * so the tests call Frame() after each step before they look at the results. What the player would
 * see is checked through elements below ServicesOverlay. The mode given to the service decides
 * whether an advertisement loads at all and whether its reward needs a countdown.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/services/LocalAdvertising.h"

namespace pelloria::test {
namespace {

using Events = std::vector<std::string>;

// Records every event of a rewarded advertisement in order.
void Record(RewardedAd& ad, Events& events) {
    // The handlers keep a reference to the caller's vector, so it has to stay alive for as long as
    // the advertisement can raise an event.
    ad.onLoaded = [&] { events.push_back("loaded"); };
    ad.onFailedToLoad = [&](int code) { events.push_back("failed to load " + std::to_string(code)); };
    ad.onShown = [&] { events.push_back("shown"); };
    ad.onClicked = [&] { events.push_back("clicked"); };
    ad.onFailedToShow = [&] { events.push_back("failed to show"); };
    ad.onEarnedReward = [&] { events.push_back("earned"); };
    ad.onClosed = [&] { events.push_back("closed"); };
}

class AdvertisingTest : public ServicesTest {};

// One way of watching a rewarded advertisement: how long the player waits, which child of the
// overlay is tapped and the full list of events that must result.
struct WatchCase {
    const char* name;
    AdsMode mode;
    float watchSeconds;  // before the player taps
    const char* button;
    Events expected;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }


class RewardedWatch : public AdvertisingTest, public ::testing::WithParamInterface<WatchCase> {};

// Follows one advertisement from Load to the closed overlay. The ASSERT checks stop the test at
// the first step that fails, since the later steps need a loaded and visible advertisement.
TEST_P(RewardedWatch, PaysOnlyWhenTheCountdownEnded) {
    const WatchCase& c = GetParam();
    LocalAdvertising ads(c.mode);
    auto ad = ads.CreateRewarded("rewarded");
    Events events;
    Record(*ad, events);
    ad->Load();
    EXPECT_TRUE(events.empty()) << "events come in a later frame, not inside the call";
    Frame();
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Show());
    Frame();
    ASSERT_TRUE(Visible("ServicesOverlay/AdOverlay"));
    RunFor(c.watchSeconds);
    // The close button is there exactly when the reward is.
    const bool ended = c.mode == AdsMode::Instant || c.watchSeconds >= LocalAdvertising::fillCountdownSeconds;
    // Just one of the two buttons is visible at a time. After 4.9 seconds in Fill mode it is the
    // skip button, after 5.1 the close button; in Instant mode it is the close button from the
    // start.
    EXPECT_EQ(Visible("ServicesOverlay/AdOverlay/closeButton"), ended);
    EXPECT_EQ(Visible("ServicesOverlay/AdOverlay/skipButton"), !ended);
    ASSERT_TRUE(Tap(std::string("ServicesOverlay/AdOverlay/") + c.button));
    // The overlay has two frames after the tap to disappear and deliver its closing events.
    Frame();
    Frame();
    EXPECT_FALSE(Find("ServicesOverlay/AdOverlay")) << "the overlay is gone after closing";
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advertisement is used up";
}

// The waits of 4.9 and 5.1 seconds lie on either side of fillCountdownSeconds, so a change to that
// constant needs new numbers here. A skipped advertisement still reports closed; what it lacks is
// earned, which otherwise comes before closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedWatch,
    ::testing::Values(WatchCase{"WatchedToTheEnd", AdsMode::Fill, 5.1f, "closeButton", {"loaded", "shown", "earned", "closed"}},
                      WatchCase{"SkippedJustBeforeTheEnd", AdsMode::Fill, 4.9f, "skipButton", {"loaded", "shown", "closed"}},
                      WatchCase{"SkippedAtOnce", AdsMode::Fill, 0.0f, "skipButton", {"loaded", "shown", "closed"}},
                      WatchCase{"InstantNeedsNoWaiting", AdsMode::Instant, 0.0f, "closeButton",
                                {"loaded", "shown", "earned", "closed"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Show reports the failure twice, by returning false and by raising onFailedToShow. Nothing else
// may be recorded, and no overlay may appear.
TEST_F(AdvertisingTest, NoFillFailsToLoadAndToShow) {
    LocalAdvertising ads(AdsMode::NoFill);
    auto ad = ads.CreateRewarded("rewarded");
    Events events;
    Record(*ad, events);
    ad->Load();
    Frame();
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->Show());
    Frame();
    EXPECT_EQ(events, (Events{"failed to load " + std::to_string(LocalAdvertising::noFillErrorCode), "failed to show"}));
    EXPECT_FALSE(Find("ServicesOverlay/AdOverlay"));
}

TEST_F(AdvertisingTest, ClosedHandlerMayReplaceTheAdvertisement) {
    // The game destroys the closed advertisement and loads the next from inside its closed handler.
    LocalAdvertising ads(AdsMode::Instant);
    // Declared outside the function below because each call of make replaces it, which destroys
    // the advertisement it held.
    std::unique_ptr<RewardedAd> ad;
    int loaded = 0, closed = 0;
    std::function<void()> make;
    // Declared first and assigned afterwards, so that the closed handler can refer to make and
    // call it again. The first call gives loaded 1; closing that advertisement gives closed 1 and
    // a second call, whose Load brings loaded to 2.
    make = [&] {
        ad = ads.CreateRewarded("rewarded");
        ad->onLoaded = [&] { ++loaded; };
        // Counts before it calls make(), because make() destroys the advertisement this handler
        // was set on. Nothing that uses the captures should follow that call.
        ad->onClosed = [&] {
            ++closed;
            make();
        };
        ad->Load();
    };
    make();
    Frame();
    ASSERT_TRUE(ad->Show());
    Frame();
    ASSERT_TRUE(Tap("ServicesOverlay/AdOverlay/closeButton"));
    // Within these two frames the first advertisement has to close and its replacement has to
    // finish loading.
    Frame();
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdvertisingTest, DestroyingWhileShowingEndsSilently) {
    LocalAdvertising ads(AdsMode::Fill);
    auto ad = ads.CreateRewarded("rewarded");
    Events events;
    Record(*ad, events);
    ad->Load();
    Frame();
    ASSERT_TRUE(ad->Show());
    RunFor(6.0f);  // earned is raised, then the advertisement is taken away before the player closes it
    // Takes the advertisement away instead of tapping its close button. No closed event may
    // follow, and the overlay must be gone one frame later.
    ad.reset();
    Frame();
    EXPECT_FALSE(Find("ServicesOverlay/AdOverlay"));
    EXPECT_EQ(events, (Events{"loaded", "shown", "earned"}));
}

// Covers a banner's whole life: load, position on the screen, click and removal.
TEST_F(AdvertisingTest, BannerIsAStripAtTheTopLeft) {
    LocalAdvertising ads(AdsMode::Fill);
    auto banner = ads.CreateBanner("banner", {320, 50}, AdPosition::TopLeft);
    int loaded = 0, clicked = 0;
    banner->onLoaded = [&] { ++loaded; };
    banner->onClicked = [&] { ++clicked; };
    banner->Load();
    Frame();
    ASSERT_EQ(loaded, 1);
    Element* strip = Find("ServicesOverlay/AdBanner");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(banner->IsShowing());
    (void)CollectLayers(screen);
    // 320 x 50 canvas units at the top-left corner of the screen.
    const float scale = ServiceOverlay::Root().Find<Canvas>()->ScaleFactor();
    // The local rectangle has y pointing up, so its top edge is r.y + r.height. The third
    // component of 1 makes the matrix apply its translation as well as its scale.
    const Rect r = strip->LocalRect();
    const glm::vec3 topLeft = strip->WorldMatrix() * glm::vec3(r.x, r.y + r.height, 1.0f);
    const glm::vec3 bottomRight = strip->WorldMatrix() * glm::vec3(r.x + r.width, r.y, 1.0f);
    EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(topLeft.y, screen.y, 0.01f);
    // Canvas units become pixels through the scale factor: at a factor of 2 the strip would be 640
    // x 100 pixels.
    EXPECT_NEAR(bottomRight.x - topLeft.x, 320.0f * scale, 0.01f);
    EXPECT_NEAR(topLeft.y - bottomRight.y, 50.0f * scale, 0.01f);
    Tap(*strip);
    Frame();
    EXPECT_EQ(clicked, 1);
    // Destroy removes the strip but leaves the banner object itself, which can still be asked
    // whether it is showing.
    banner->Destroy();
    Frame();
    EXPECT_FALSE(Find("ServicesOverlay/AdBanner"));
    EXPECT_FALSE(banner->IsShowing());
}

// A banner without fill fails with the same code as a rewarded advertisement and creates no strip.
TEST_F(AdvertisingTest, NoFillBannerShowsNothing) {
    LocalAdvertising ads(AdsMode::NoFill);
    auto banner = ads.CreateBanner("banner", {320, 50}, AdPosition::TopLeft);
    int failedCode = 0;
    banner->onFailedToLoad = [&](int code) { failedCode = code; };
    banner->Load();
    Frame();
    EXPECT_EQ(failedCode, LocalAdvertising::noFillErrorCode);
    EXPECT_FALSE(Find("ServicesOverlay/AdBanner"));
}

// No Frame() is called here: the consent callback has to run inside Initialize, unlike the loading
// events. Only the presence of a state is checked, not which one it is.
TEST_F(AdvertisingTest, ConsentIsAnsweredAtOnce) {
    LocalAdvertising ads(AdsMode::Fill);
    std::string consent;
    ads.Initialize({"app", true}, [&](const std::string& state) { consent = state; });
    EXPECT_FALSE(consent.empty());
    EXPECT_TRUE(ads.IsInitialized());
}

struct ModeCase {
    const char* value;  // null: unset
    AdsMode mode;
};

// An unset variable and an unknown word such as "sometimes" both give Fill.
TEST_F(AdvertisingTest, ModeComesFromTheEnvironment) {
    const ModeCase cases[] = {{nullptr, AdsMode::Fill}, {"fill", AdsMode::Fill}, {"nofill", AdsMode::NoFill},
                              {"instant", AdsMode::Instant}, {"sometimes", AdsMode::Fill}};
    for (const ModeCase& c : cases) {
        // The last argument of 1 replaces the value left by the previous case; with 0 the first
        // value set would stay.
        if (c.value) setenv("PELLORIA_ADS", c.value, 1);
        else unsetenv("PELLORIA_ADS");
        EXPECT_EQ(AdsModeFromEnvironment(), c.mode) << (c.value ? c.value : "(unset)");
    }
    // The environment belongs to the whole process, so the value of the last case would otherwise
    // be seen by tests that run later.
    unsetenv("PELLORIA_ADS");
}

}  // namespace
}  // namespace pelloria::test
