/*
 * Converts calendar fields to tick counts and ISO 8601 text and back, and checks that bad input
 * yields no value. Tests whose result depends on the local clock put a ZoneScope around their
 * body, since the time zone is a setting of the whole process. The other expected values come from
 * plain calendar fields built by At.
 */
#include "save/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace pelloria {
namespace {

// Runs the test body in a fixed time zone, restoring the old one afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was not there is removed again instead of being set to an empty text.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps its own copy of the zone rules; without this call they could stay
        // those of the test.
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Fills the fields as given, without checking them. The offset is in minutes, so UTC+9 is 9 * 60.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ns = 0, int offset = 0) {
    LocalDateTime l;
    l.year = y, l.month = mo, l.day = d, l.hour = h, l.minute = mi, l.second = s, l.nanosecond = ns;
    l.utcOffsetMinutes = offset;
    return l;
}

// One tick is 100 ns: the case with 100 ns past midnight ends in 1, and 999999900 ns is the last
// whole tick of a second, which makes the final case the largest count allowed.
TEST(DateTimeTest, TickCountsAreHundredNanosecondsSinceYearOne) {
    struct Case {
        LocalDateTime local;
        std::int64_t ticks;
    } cases[] = {
        {At(1, 1, 1), 0},
        {At(1, 1, 2), DateTime::TicksPerDay},
        {At(1970, 1, 1), 621355968000000000},
        {At(2000, 2, 29, 12), 630874224000000000},
        {At(2024, 1, 1, 0, 0, 0, 100), 638396640000000001},
        {At(9999, 12, 31, 23, 59, 59, 999999900), DateTime::MaxTicks},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromLocal(c.local);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.local.year;
        const LocalDateTime back = t.ToLocal();
        EXPECT_EQ(DateTime::FromLocal(back).Ticks(), c.ticks);
        EXPECT_EQ(back.day, c.local.day);
    }
    ZoneScope zone("UTC");
    EXPECT_EQ(DateTime::ParseTicks("638396640000000001")->Ticks(), 638396640000000001);
    // Far past and far future dates load too (the game clock itself reaches only 1678..2261).
    EXPECT_EQ(DateTime::ParseTicks("933866640000000000")->ToLocal().year, 2960);
    EXPECT_EQ(DateTime::ParseTicks("1")->ToLocal().year, 1);
    // Signs, blanks and trailing letters are refused. The first long number is exactly one more
    // than MaxTicks, and the second does not even fit in 64 bits.
    for (const char* bad : {"", "-1", "12a", " 5", "3155378976000000000", "99999999999999999999"}) {
        EXPECT_FALSE(DateTime::ParseTicks(bad)) << bad;
    }
}

TEST(DateTimeTest, IsoTextCarriesFractionAndOffsetAndComesBackOnTheLocalClock) {
    // POSIX zone texts count hours west of Greenwich as positive, so -9 means nine hours ahead of
    // UTC.
    ZoneScope zone("KST-9");  // UTC+9, no summer time
    const DateTime t = DateTime::FromLocal(At(2024, 5, 3, 14, 22, 1, 123456700, 9 * 60));
    EXPECT_EQ(t.ToIso8601(), "2024-05-03T14:22:01.1234567+09:00");
    EXPECT_EQ(DateTime::ParseIso8601(t.ToIso8601())->Ticks(), t.Ticks());

    // The third text is 05:22:01.5 UTC on the next day, which is 14:22:01.5 here. Digits finer
    // than a tick are cut off, not rounded: .123456789 becomes 123456700 ns.
    struct Case {
        const char* text;
        std::optional<LocalDateTime> local;  // on this machine's clock (UTC+9)
    } cases[] = {
        {"2024-05-03T14:22:01+09:00", At(2024, 5, 3, 14, 22, 1)},
        {"2024-05-03T05:22:01Z", At(2024, 5, 3, 14, 22, 1)},
        {"2024-05-02T22:22:01.5-07:00", At(2024, 5, 3, 14, 22, 1, 500000000)},
        {"2024-05-03T14:22:01", At(2024, 5, 3, 14, 22, 1)},
        {"2024-05-03T14:22:01.123456789+09:00", At(2024, 5, 3, 14, 22, 1, 123456700)},
        {"2024-02-30T00:00:00", std::nullopt},
        {"2024-05-03T24:00:00", std::nullopt},
        {"2024-05-03T14:22:01.+09:00", std::nullopt},
        {"2024-05-03T14:22:01+0900", std::nullopt},
        {"2024-05-03", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.local.has_value()) << c.text;
        if (parsed) {
            // The expected fields carry offset 0 and still match, so a tick count follows the
            // clock reading and leaves the offset out.
            EXPECT_EQ(parsed->Ticks(), DateTime::FromLocal(*c.local).Ticks()) << c.text;
        }
    }
}

TEST(DateTimeTest, CalendarDaysChangeAtLocalMidnight) {
    const DateTime late = DateTime::FromLocal(At(2024, 3, 1, 23, 59, 59, 999999900));
    const DateTime early = DateTime::FromLocal(At(2024, 3, 2, 0, 0, 0));
    const DateTime leap = DateTime::FromLocal(At(2024, 2, 29, 12));
    // The two moments are a single tick apart, yet their day numbers differ by one.
    EXPECT_EQ(early.DayNumber() - late.DayNumber(), 1);
    EXPECT_EQ(late.DayNumber() - leap.DayNumber(), 1);
}

}  // namespace
}  // namespace pelloria
