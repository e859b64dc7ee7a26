/*
 * Drives SaveData through the calls the game makes for purchases, missions, episodes and dates,
 * and checks the rules they keep. The tests look at the object at once, at the text prefs holds
 * under a key, and in several cases at a new SaveData after Restart. None of the progress calls is
 * followed by an explicit Save: where HasPending() is checked to be false, the call has committed
 * its own change. Tests that depend on dates set the clock first and move it by seconds.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

class SaveDataProgressTest : public test::SaveFixture {};

TEST_F(SaveDataProgressTest, PurchaseRecordsOwnershipBaseColouringAndExtraCopies) {
    struct Case {
        const char* what;
        int item;
        int times;
        std::set<int> variations;
        // The first copy counts as an extra only for a free part with variations; each later copy
        // adds one. Three of item 1001 therefore give 1 + 2 = 3, three of item 1002 give 0 + 2 =
        // 2.
        int extraCopies;  // 0 = no entry
    } cases[] = {
        {"free part with variations: owned, first variation, one extra", 1001, 1, {5001}, 1},
        {"priced part with variations: no extra copy", 1002, 1, {5003}, 0},
        {"free part without variations: none", 1003, 1, {}, 0},
        {"priced part without variations: none", 1004, 1, {}, 0},
        {"every later acquisition adds one", 1001, 3, {5001}, 3},
        {"even of a priced part", 1002, 3, {5003}, 2},
        {"a background item (no part row)", 203, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Committed as empty before the restart, or the items owned in the case before would load
        // again and turn a first purchase into a repeated one.
        prefs->DeleteAll();
        ASSERT_TRUE(prefs->Save());
        SaveData& s = Restart();
        for (int i = 0; i < c.times; ++i) s.PurchaseItem(c.item, false);
        EXPECT_EQ(s.PurchasedItems(), (std::set<int>{c.item}));
        EXPECT_EQ(s.VariationColors(), c.variations);
        const auto it = s.ItemExtraCount().find(c.item);
        EXPECT_EQ(it == s.ItemExtraCount().end() ? 0 : it->second, c.extraCopies);
        EXPECT_TRUE(s.NewPartsItems().empty());
        EXPECT_FALSE(prefs->HasPending());

        // Ownership is in the enciphered block, extra copies in their own key.
        SaveData& r = Restart();
        EXPECT_EQ(r.PurchasedItems(), (std::set<int>{c.item}));
        EXPECT_EQ(r.VariationColors(), c.variations);
    }
}

TEST_F(SaveDataProgressTest, NewMarksAreSetOnceAndClearedWhenViewed) {
    SaveData& s = Fresh();
    EXPECT_TRUE(s.PurchaseItem(1001, true));
    // The result tells whether a new mark was set, not whether the item was acquired: this call
    // still adds a copy.
    EXPECT_FALSE(s.PurchaseItem(1001, true));  // already marked
    EXPECT_FALSE(s.PurchaseItem(1003, false));
    EXPECT_EQ(s.NewPartsItems(), (std::set<int>{1001}));
    EXPECT_EQ(prefs->GetString("NewPartsItems"), "[1001]");
    EXPECT_TRUE(s.ViewedItem(1001));
    EXPECT_FALSE(s.ViewedItem(1001));
    // The key stays with an empty list once the last mark is gone.
    EXPECT_EQ(prefs->GetString("NewPartsItems"), "[]");
    EXPECT_FALSE(prefs->HasPending());
}

TEST_F(SaveDataProgressTest, ExtraCopiesAreSpentAndTheirEntryRemovedAtZero) {
    SaveData& s = Fresh();
    for (int i = 0; i < 3; ++i) s.PurchaseItem(1001, false);
    // Item 1001 is free and has variations, so three purchases left 3 extras; taking 2 leaves the
    // 1 stored below.
    s.RemoveItemExtraCount(1001, 2);
    EXPECT_EQ(prefs->GetString("ItemExtraCount"), R"({"1001":1})");
    s.RemoveItemExtraCount(1001, 1);
    EXPECT_EQ(prefs->GetString("ItemExtraCount"), "{}");
    Log::StartCapture();
    s.RemoveItemExtraCount(1001, 1);  // nothing left: ignored, not a negative count
    Log::StopCapture();
    EXPECT_TRUE(s.ItemExtraCount().empty());

    s.ObtainVariationColor(5002);
    s.ObtainVariationColor(5002);
    EXPECT_EQ(s.VariationColors(), (std::set<int>{5001, 5002}));
}

TEST_F(SaveDataProgressTest, DailyMissionsReopenOnTheNextLocalCalendarDay) {
    Clock::Set(*Clock::ParseLocal("2024-03-01 23:59:00"));
    SaveData& s = Fresh();
    s.ProceedMission(1, 3);  // daily, 3 needed
    s.ProceedMission(2, 1);  // not daily, 1 needed
    EXPECT_TRUE(s.IsMissionCompleted(1));
    EXPECT_TRUE(s.IsMissionCompleted(2));
    EXPECT_FALSE(s.IsMissionCompleted(99));
    EXPECT_EQ(s.GetMissionCount(1), 3);
    EXPECT_EQ(s.GetMissionCount(99), 0);

    Clock::Advance(59);  // still the same day
    EXPECT_TRUE(s.IsMissionCompleted(1));
    // 23:59:00 plus 59 seconds is 23:59:59, and 2 more make 00:00:01 on the next day. Only 61
    // seconds have passed, so the calendar date decides and not a span of 24 hours.
    Clock::Advance(2);  // past midnight
    EXPECT_FALSE(s.IsMissionCompleted(1));
    EXPECT_EQ(s.GetMissionCount(1), 3);  // the count stays, only completion resets
    EXPECT_TRUE(s.IsMissionCompleted(2));

    SaveData& r = Restart();  // the date survives a restart
    EXPECT_FALSE(r.IsMissionCompleted(1));
    // The old count of 3 no longer helps: 2 reported today falls short of the 3 needed, and the
    // next call reaches it.
    r.ProceedMission(1, 2);
    EXPECT_FALSE(r.IsMissionCompleted(1));
    r.ProceedMission(1, 3);
    EXPECT_TRUE(r.IsMissionCompleted(1));
}

TEST_F(SaveDataProgressTest, ClearGradesOnlyRiseAndUnlockTheNextEpisode) {
    SaveData& s = Fresh();
    struct Step {
        int episode;
        EpisodeClearGrade grade;
        // The expected result of UpdateEpisodeClearGrade: true only when the grade is higher than
        // the one held, so an equal or lower grade changes nothing.
        bool stored;
        EpisodeClearGrade after;
        int lastEpisode;
    } steps[] = {
        {101, EpisodeClearGrade::None, false, EpisodeClearGrade::None, 101},
        {101, EpisodeClearGrade::Gold, true, EpisodeClearGrade::Gold, 102},
        {101, EpisodeClearGrade::Silver, false, EpisodeClearGrade::Gold, 102},
        {101, EpisodeClearGrade::Gold, false, EpisodeClearGrade::Gold, 102},
        {102, EpisodeClearGrade::Bronze, true, EpisodeClearGrade::Bronze, 103},
        {101, EpisodeClearGrade::Gold, false, EpisodeClearGrade::Gold, 103},
        {102, EpisodeClearGrade::Silver, true, EpisodeClearGrade::Silver, 103},
    };
    for (const Step& st : steps) {
        EXPECT_EQ(s.UpdateEpisodeClearGrade(st.episode, st.grade), st.stored) << st.episode;
        EXPECT_EQ(s.GetEpisodeClearGrade(st.episode), st.after);
        EXPECT_EQ(s.LastEpisodeId(), st.lastEpisode);
    }
    // Replaying an early episode never moves the unlocked episode back.
    SaveData& r = Restart();
    EXPECT_EQ(r.LastEpisodeId(), 103);
    // Each episode counts under its present grade alone. Episode 102 went from Bronze to Silver,
    // so Bronze is back at 0.
    EXPECT_EQ(r.GetClearEpisodeCount(EpisodeClearGrade::Gold), 1);
    EXPECT_EQ(r.GetClearEpisodeCount(EpisodeClearGrade::Silver), 1);
    EXPECT_EQ(r.GetClearEpisodeCount(EpisodeClearGrade::Bronze), 0);
    EXPECT_EQ(prefs->GetString("EpisodeClearGrades"), R"({"101":3,"102":2})");
}

TEST_F(SaveDataProgressTest, RunOnlyStateIsNotPersisted) {
    SaveData& s = Fresh();
    s.ToggleStorySkip();
    EXPECT_TRUE(s.IsStorySkip());
    // 50 steps of 0.02 add up to 1.0 only roughly in float, hence the tolerance.
    for (int i = 0; i < 50; ++i) s.OnFixedStep(0.02f);
    EXPECT_NEAR(s.LastSpinWheelTime(), 1.0f, 1e-4f);
    s.OnSpinWheelClosed(true);
    s.OnFixedStep(0.02f);
    // Closing with true sets the time to -1 and further steps leave it there; closing with false
    // lets it count again from 0.
    EXPECT_EQ(s.LastSpinWheelTime(), -1.0f);  // stopped for the rest of the run
    s.OnSpinWheelClosed(false);
    s.OnFixedStep(0.02f);
    EXPECT_FLOAT_EQ(s.LastSpinWheelTime(), 0.02f);

    SaveData& r = Restart();
    EXPECT_FALSE(r.IsStorySkip());
    EXPECT_EQ(r.LastSpinWheelTime(), 0.0f);
}

TEST_F(SaveDataProgressTest, AttendanceAndGachaDatesAreTickCountsOfNow) {
    Clock::Set(*Clock::ParseLocal("2024-01-01 00:00:00"));
    SaveData& s = Fresh();
    s.SaveLastAttendanceDay(3);
    // Ticks are 100 nanoseconds counted from the start of year 1 on the local clock: 738885 days
    // of 864000000000 ticks each. The number far exceeds 32 bits and is stored as text.
    EXPECT_EQ(prefs->GetString("LastAttendanceDate"), "638396640000000000");
    EXPECT_EQ(prefs->GetInt("LastAttendanceDay"), 3);
    Clock::Advance(1.5);
    s.SaveLastFreeGachaDate();
    // 1.5 seconds later is 15000000 ticks more.
    EXPECT_EQ(prefs->GetString("LastFreeGachaDate"), "638396640015000000");
    EXPECT_FALSE(prefs->HasPending());
}

}  // namespace
}  // namespace pelloria
