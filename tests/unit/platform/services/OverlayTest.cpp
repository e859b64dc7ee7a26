/*
 * Checks that back presses reach one open overlay at a time, newest first, and return false once
 * none is up. A single test opens a purchase, an image picker and a rewarded ad, and reads each
 * outcome from the callbacks it handed to the service. Frames are stepped by hand between the
 * presses, so the order of Frame, RunFor and Back calls matters.
 */
#include <optional>
#include <string>

#include "ServicesFixture.h"
#include "platform/services/LocalAdvertising.h"
#include "platform/services/LocalGallery.h"
#include "platform/services/LocalPurchases.h"

namespace pelloria::test {
namespace {

class OverlayTest : public ServicesTest {};

// The back key belongs to the overlay on top, never to the game beneath it.
TEST_F(OverlayTest, BackKeyGoesToTheOverlayOnTop) {
    EXPECT_FALSE(ServiceOverlay::Back()) << "nothing is up: the game handles it";

    LocalPurchases purchases;
    std::optional<PurchaseFailureReason> reason;
    purchases.Buy("com.pelloria.game.cookie_1", nullptr, [&](const std::string&, PurchaseFailureReason r) { reason = r; });
    LocalGallery gallery;
    int picks = 0;
    // Starts with a text, so the nullopt expected later can only have come from the callback.
    std::optional<std::string> picked = "unset";
    gallery.PickImage("", "image/*", [&](std::optional<std::string> p) {
        ++picks;
        picked = std::move(p);
    });
    Frame();
    EXPECT_TRUE(ServiceOverlay::Back());  // the picker is on top
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(picked, std::nullopt);
    EXPECT_FALSE(reason);
    EXPECT_TRUE(ServiceOverlay::Back());  // then the purchase
    EXPECT_EQ(reason, PurchaseFailureReason::UserCancelled);
    Frame();

    LocalAdvertising ads(AdsMode::Fill);
    auto ad = ads.CreateRewarded("rewarded");
    int earned = 0, closed = 0;
    ad->onEarnedReward = [&] { ++earned; };
    ad->onClosed = [&] { ++closed; };
    ad->Load();
    Frame();
    ASSERT_TRUE(ad->Show());
    RunFor(1.0f);
    EXPECT_TRUE(ServiceOverlay::Back()) << "swallowed during the countdown";
    Frame();
    EXPECT_TRUE(Visible("ServicesOverlay/AdOverlay"));
    // With the 1 s above this makes about 5.5 s of ad time, enough for Back to close it.
    RunFor(4.5f);
    EXPECT_TRUE(ServiceOverlay::Back());
    Frame();
    EXPECT_FALSE(Find("ServicesOverlay/AdOverlay"));
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ServiceOverlay::Back());
}

}  // namespace
}  // namespace pelloria::test
