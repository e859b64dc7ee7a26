// The spin wheel: the chance of the offer, the weighted draw, the spin landing on the drawn
// segment with one tick per segment, and paying the prize once.
#include <cmath>

#include "ProgressionFixture.h"
#include "app/BackKey.h"
#include "progression/ProgressionRequests.h"
#include "progression/SpinWheel.h"

namespace pelloria::test {
namespace {

// Offer tests advance the save's clock with RunClock and pass in the roll; wheel tests pass in the
// draw and run frames until the wheel rests. Nothing here depends on a random number.
class SpinWheelTest : public ProgressionFixture {
protected:
    SpinWheelMenu& Menu() { return *SpinWheelMenu::Instance(); }
    SpinWheel& Wheel() { return *Menu().spinWheel; }
    void RunClock(float seconds) {
        // Goes in half-second steps, so 29 seconds is 58 steps. The small margin keeps rounding
        // from adding one step too many at the end.
        for (float t = 0; t < seconds - 1e-3f; t += 0.5f) save->OnFixedStep(0.5f);
    }
    // Turns the wheel until it has stopped and its win has been shown.
    void SpinToTheEnd() {
        // The limit of 3600 frames turns a wheel that never stops into a failed assertion instead
        // of an endless test.
        for (int i = 0; i < 60 * 60 && Wheel().IsBusy(); ++i) Frame();
        ASSERT_FALSE(Wheel().IsBusy());
    }
};

TEST_F(SpinWheelTest, TheChanceGrowsByTenPercentEveryThirtySeconds) {
    struct Case {
        float seconds;
        int opensBelow;  // rolls under this open the offer
    };
    for (Case c : {Case{29, 0}, Case{30, 10}, Case{150, 50}, Case{300, 100}, Case{400, 100}}) {
        // Closing without accepting restarts the offer clock, so each case counts its seconds from
        // zero.
        save->OnSpinWheelClosed(false);
        RunClock(c.seconds);
        // Tries the rolls on both sides of the limit: at 150 seconds 49 opens and 50 does not.
        // Values outside 0 to 99 are skipped, which leaves one roll for the cases at 0 and 100.
        for (int roll : {c.opensBelow - 1, c.opensBelow}) {
            if (roll < 0 || roll > 99) continue;
            const bool opened = Menu().OpenByChance(SpinWheelMenu::OpenType::ExitBoutique, roll);
            EXPECT_EQ(opened, roll < c.opensBelow) << c.seconds << " s, roll " << roll;
            if (opened) {
                EXPECT_EQ(Menu().logType, "ExitBoutique|" + std::to_string(static_cast<int>(c.seconds) / 30));
                Menu().Close(false);
            }
        }
    }
}

// Roll 0 passes at the smallest chance above zero, so a refusal means the chance is zero. That
// holds right after declining, and still holds 3000 seconds after accepting.
TEST_F(SpinWheelTest, DecliningRestartsTheClockAndAcceptingEndsTheOffersForTheRun) {
    RunClock(300);
    ASSERT_TRUE(Menu().OpenByChance(SpinWheelMenu::OpenType::ExitEditCharacter, 0));
    Click(Menu().rejectButton);
    EXPECT_FALSE(Menu().IsOpened());
    EXPECT_FALSE(Menu().OpenByChance(SpinWheelMenu::OpenType::ExitEditCharacter, 0));
    RunClock(300);
    ASSERT_TRUE(Menu().OpenByChance(SpinWheelMenu::OpenType::ExitEditCharacter, 0));
    Menu().Close(true);
    RunClock(3000);
    EXPECT_FALSE(Menu().OpenByChance(SpinWheelMenu::OpenType::ExitEditCharacter, 0));
}

// A draw from 0 to 999 is shared out by weight. Eight equal weights give 125 draws each, so 124 is
// segment 0 and 125 is segment 1; weights of 7 and seven ones give the first 7/14, draws 0 to 499.
// The stop angle is the middle of a 45-degree segment, turned negative: 3 * 45 + 22.5 = 157.5.
TEST_F(SpinWheelTest, TheDrawPicksASegmentByWeight) {
    SpinWheel& w = Wheel();
    w.items.assign(8, {1});
    EXPECT_EQ(w.SegmentForDraw(0), 0);
    EXPECT_EQ(w.SegmentForDraw(124), 0);
    EXPECT_EQ(w.SegmentForDraw(125), 1);
    EXPECT_EQ(w.SegmentForDraw(875), 7);
    EXPECT_EQ(w.SegmentForDraw(999), 7);
    EXPECT_FLOAT_EQ(w.StopAngle(3), -157.5f);
    w.items = {{7}, {1}, {1}, {1}, {1}, {1}, {1}, {1}};
    EXPECT_EQ(w.SegmentForDraw(499), 0);
    EXPECT_EQ(w.SegmentForDraw(500), 1);
    w.items.assign(8, {0});
    EXPECT_EQ(w.SegmentForDraw(10), 8);  // nothing reached: no prize
}

TEST_F(SpinWheelTest, TheWheelStopsInsideTheDrawnSegmentTickingOncePerSegment) {
    Menu().Open();
    Wheel().items.assign(8, {1});
    // With no win callback, the eight spins can be judged by angle and ticks alone.
    Wheel().onWon = nullptr;
    for (int segment = 0; segment < 8; ++segment) {
        // Aims near the middle of each segment's 125 draws: segment 3 gets 435, and its angle must
        // lie from -135 down to, but not including, -180.
        Wheel().SpinWithDraw(segment * 125 + 60);
        SpinToTheEnd();
        const float angle = Wheel().wheel->localRotation;
        EXPECT_LE(angle, -45.0f * static_cast<float>(segment)) << segment;
        EXPECT_GT(angle, -45.0f * static_cast<float>(segment + 1)) << segment;
        // Five turns and the way into the segment: about one tick for each segment passed.
        const int passed = 5 * 8 + segment;
        EXPECT_GE(Wheel().TicksPlayed(), passed - 1) << segment;
        EXPECT_LE(Wheel().TicksPlayed(), passed + 1) << segment;
    }
}

TEST_F(SpinWheelTest, TheWinPaysTheSegmentsPrizeOnceAndEndsTheOffers) {
    struct Case {
        int segment;
        MoneyType type;
        int amount;
    };
    for (Case c : {Case{1, MoneyType::DyeingPotion, 25}, Case{3, MoneyType::Cookie, 500}, Case{6, MoneyType::Clover, 20}}) {
        Menu().Open();
        Wheel().items.assign(8, {1});
        const int potions = save->variables.DyeingPotion.Value(), cookies = Cookies(), clovers = save->variables.Clover.Value();
        // The lowest draw of the segment, such as 375 for segment 3, which also checks the lower
        // edge of its range.
        Wheel().SpinWithDraw(c.segment * 125);
        SpinToTheEnd();
        if (MessageBox* box = MessageBox::Instance(); box->IsOpened()) Click(box->confirmButton);
        EXPECT_FALSE(Menu().IsOpened());
        // All three balances are compared, so a prize paid in the wrong currency or paid twice
        // shows up.
        EXPECT_EQ(save->variables.DyeingPotion.Value() - potions, c.type == MoneyType::DyeingPotion ? c.amount : 0);
        EXPECT_EQ(Cookies() - cookies, c.type == MoneyType::Cookie ? c.amount : 0);
        EXPECT_EQ(save->variables.Clover.Value() - clovers, c.type == MoneyType::Clover ? c.amount : 0);
        // -1 marks the offers as ended for this run, where declining sets the time back to 0. Open
        // takes no chance into account, so the next case can still show the menu.
        EXPECT_EQ(save->LastSpinWheelTime(), -1.0f);
    }
    int draws = 0;
    Subscription sub = ProgressionRequests::FreeBoutiqueDraw().Connect([&] { ++draws; });
    Menu().Open();
    // Draw 0 lands on segment 0, whose prize is a free boutique draw: it arrives as one request
    // and not as a balance.
    Wheel().SpinWithDraw(0);
    SpinToTheEnd();
    EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace pelloria::test

namespace pelloria::test {
namespace {

class SpinWheelBackKeyTest : public ProgressionFixture {};

// The back key declines an offer as its button does, restarting the offer clock.
TEST_F(SpinWheelBackKeyTest, TheBackKeyDeclinesTheOffer) {
    SpinWheelMenu& menu = *SpinWheelMenu::Instance();
    // 600 steps of half a second make 300 seconds, where the chance is full and the offer is
    // certain to open.
    for (int i = 0; i < 600; ++i) save->OnFixedStep(0.5f);
    ASSERT_TRUE(menu.OpenByChance(SpinWheelMenu::OpenType::ExitBoutique, 0));
    EXPECT_TRUE(BackKey::Press());
    EXPECT_FALSE(menu.IsOpened());
    // 0 means the clock was restarted as for a declined offer; accepting would have left -1 and
    // ended the offers.
    EXPECT_EQ(save->LastSpinWheelTime(), 0.0f);
}

}  // namespace
}  // namespace pelloria::test
