// Attendance: one reward per calendar day, the cycle moving one day per rewarded visit, and the
// clock put back or a damaged record read soundly.
#include "ProgressionFixture.h"
#include "platform/core/Log.h"
#include "progression/Attendance.h"
#include "progression/ProgressionRequests.h"

namespace pelloria::test {
namespace {

// Drives the attendance popup through whole visits on the fixture's settable clock. Tests move the
// date with SetNow, then check balances and the stored day number, which is also the index of the
// next day to pay.
class AttendanceTest : public ProgressionFixture {
protected:
    Attendance& Popup() { return *Attendance::Instance(); }
    // Opens when due and takes the reward; false when it did not open.
    bool Visit() {
        // Whether a reward is due is decided in OpenIfDue, so a second call on a rewarded date
        // leaves the popup closed and nothing gets clicked.
        Popup().OpenIfDue();
        if (!Popup().IsOpened()) return false;
        Click(Popup().closeButton);
        // Confirming a box that the reward may have opened keeps it from staying up into the next
        // visit.
        if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
        return true;
    }
    int Balance(MoneyType type) {
        switch (type) {
            case MoneyType::Clover: return save->variables.Clover.Value();
            case MoneyType::Cookie: return save->variables.Cookie.Value();
            case MoneyType::DyeingPotion: return save->variables.DyeingPotion.Value();
        }
        return 0;
    }
};

// The stored day goes from 0 to 1, so index 0 alone is marked, and the 100 on its card is what the
// close button pays.
TEST_F(AttendanceTest, TheFirstVisitOpensOnTheFirstDayAndPaysIt) {
    ASSERT_EQ(Popup().dayButtons.size(), 7u);
    Popup().OpenIfDue();
    ASSERT_TRUE(Popup().IsOpened());
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(Popup().dayButtons[i]->completed->ActiveSelf()) << i;
        EXPECT_EQ(Popup().dayButtons[i]->selected->ActiveSelf(), i == 0) << i;
    }
    EXPECT_FALSE(Popup().goButton->ActiveSelf());
    EXPECT_EQ(Popup().dayButtons[0]->rewardCountText->GetText(), "100");
    const int cookies = Cookies();
    Click(Popup().closeButton);
    EXPECT_EQ(Cookies(), cookies + 100);
    EXPECT_EQ(save->LastAttendanceDay(), 1);
    // A second start on the same day: nothing.
    Restart();
    EXPECT_FALSE(Attendance::CanAttendance());
}

// Six rows take indexes 0 to 5; the seventh day has its own test. The index follows rewarded
// visits, not dates: 2 May pays index 1 and 8 May pays index 2.
TEST_F(AttendanceTest, EachDayOfTheCyclePaysItsOwnRewardAndMissedDaysSkipNothing) {
    struct Day {
        const char* now;
        MoneyType type;
        int amount;
    };
    const Day days[] = {{"2026-05-01 09:00:00", MoneyType::Cookie, 100},
                        {"2026-05-02 23:59:00", MoneyType::Clover, 12},
                        {"2026-05-08 08:00:00", MoneyType::DyeingPotion, 5},  // five days later: the next day
                        {"2026-05-09 08:00:00", MoneyType::Cookie, 150},
                        {"2026-05-10 08:00:00", MoneyType::Clover, 15},
                        {"2026-05-11 08:00:00", MoneyType::DyeingPotion, 5}};
    for (const Day& d : days) {
        SetNow(d.now);
        // Read again for each row, since a currency comes up more than once: cookies pay 100 and
        // later 150.
        const int before = Balance(d.type);
        ASSERT_TRUE(Visit()) << d.now;
        EXPECT_EQ(Balance(d.type), before + d.amount) << d.now;
        EXPECT_FALSE(Visit()) << "twice on " << d.now;
    }
}

TEST_F(AttendanceTest, TheLastDayIsAFreeDrawAndTheCycleStartsOver) {
    int draws = 0;
    Subscription sub = ProgressionRequests::FreeBoutiqueDraw().Connect([&] { ++draws; });
    // Six visits bring the stored day to 6, the last index. The date is a "0" plus one digit, so
    // this form works up to day 9.
    for (int day = 0; day < 6; ++day) {
        SetNow("2026-05-0" + std::to_string(day + 1) + " 09:00:00");
        ASSERT_TRUE(Visit());
    }
    SetNow("2026-05-07 09:00:00");
    const int cookies = Cookies();
    Popup().OpenIfDue();
    ASSERT_TRUE(Popup().IsOpened());
    EXPECT_TRUE(Popup().goButton->ActiveSelf());
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Popup().dayButtons[i]->completed->ActiveSelf()) << i;
    Click(Popup().closeButton);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Cookies(), cookies);
    // The counter wraps from 6 to 0 instead of reaching 7, which is why the next date selects the
    // first card with no day marked as completed.
    EXPECT_EQ(save->LastAttendanceDay(), 0);
    SetNow("2026-05-08 09:00:00");
    Popup().OpenIfDue();
    ASSERT_TRUE(Popup().IsOpened());
    EXPECT_FALSE(Popup().dayButtons[0]->completed->ActiveSelf());
    EXPECT_TRUE(Popup().dayButtons[0]->selected->ActiveSelf());
}

// Calendar dates count here, not elapsed hours. A reward at 09:00 on 10 May blocks 9 May and also
// 23:00 on 10 May, yet one second past midnight, 15 hours after the reward, is due. The final 2
// shows that the cycle went on and did not start over.
TEST_F(AttendanceTest, WithTheClockPutBackNothingIsDueUntilTheRewardedDayHasPassed) {
    SetNow("2026-05-10 09:00:00");
    ASSERT_TRUE(Visit());
    Restart();
    GameDay::Reset();
    SetNow("2026-05-09 09:00:00");
    Log::StartCapture();
    EXPECT_FALSE(Attendance::CanAttendance());
    EXPECT_FALSE(Visit());
    SetNow("2026-05-10 23:00:00");
    EXPECT_FALSE(Visit());
    Log::StopCapture();
    SetNow("2026-05-11 00:00:01");
    EXPECT_TRUE(Visit());
    EXPECT_EQ(save->LastAttendanceDay(), 2);
}

TEST_F(AttendanceTest, AStoredDayOutsideTheCycleStartsItOver) {
    // Past the cycle (damage, or a longer cycle of another version): the first day again.
    Log::StartCapture();
    // With seven cards the valid days are 0 to 6, so 7 is the first value outside. It goes
    // straight into the preferences, and the restart after it makes the save data read it.
    prefs->SetInt("LastAttendanceDay", 7);
    Restart();
    Popup().OpenIfDue();
    Log::StopCapture();
    ASSERT_TRUE(Popup().IsOpened());
    EXPECT_EQ(Popup().CurrentDay(), 0);
    EXPECT_TRUE(Popup().dayButtons[0]->selected->ActiveSelf());
    const int cookies = Cookies();
    Click(Popup().closeButton);
    EXPECT_EQ(Cookies(), cookies + 100);
    EXPECT_EQ(save->LastAttendanceDay(), 1);
}

}  // namespace
}  // namespace pelloria::test
