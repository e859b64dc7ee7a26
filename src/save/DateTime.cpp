/*
 * Converts between calendar fields, tick counts and the two text forms of a date-time. Fields and
 * ticks meet in a day count: TicksOf goes through DaysFromCivil and ToLocal through CivilFromDays,
 * so the two must stay exact inverses. Ticks follow the wall clock and contain no offset, which is
 * why the parsers settle the ticks first and attach an offset afterwards. Text that fails a check
 * comes back as none.
 */
#include "save/DateTime.h"

#include <charconv>
#include <cstdio>

namespace pelloria {
namespace {

// Days from 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years start in March here, so January and February count to the year before and a leap day
    // falls at the very end of its year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Five months from March on have 153 days, which gives the month starts without a table. For 3
    // May the month index is 2, so (153 * 2 + 2) / 5 = 61, plus 2, is day 63.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // shifted so 0001-01-01 is day 0
}

// Inverse of DaysFromCivil: the same 306-day shift, 400-year eras of 146097 days and March-based
// months, undone in reverse order.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. Day 1460 of an era is a 29
    // February: (1460 - 1) / 365 keeps it in year 3 instead of opening year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The month must already be 1 to 12, as it indexes the table. 1900 gives February 28 days, 2000
// gives it 29.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Leaves the offset out and drops anything finer than a tick: 250 ns counts as 2 ticks.
std::int64_t TicksOf(const LocalDateTime& l) {
    return DaysFromCivil(l.year, l.month, l.day) * DateTime::TicksPerDay +
           (l.hour * 3600LL + l.minute * 60LL + l.second) * DateTime::TicksPerSecond + l.nanosecond / 100;
}

// The local UTC offset in force at a wall-clock time (via the game's clock helpers). The clock's
// time points reach only from 1678 to 2261; outside that (and before time zones were kept) UTC.
int LocalOffsetAt(const LocalDateTime& wall) {
    if (wall.year < 1902 || wall.year > 2260) return 0;
    return Clock::ToLocal(Clock::FromLocal(wall)).utcOffsetMinutes;
}

// Reads exactly n digits, with no sign or space allowed, and checks the length before touching the
// text. On failure `out` may hold a partial number.
bool ParseFixed(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::FromLocal(const LocalDateTime& local) { return DateTime(TicksOf(local), local.utcOffsetMinutes); }

DateTime DateTime::Now() { return FromLocal(Clock::LocalNow()); }

LocalDateTime DateTime::ToLocal() const {
    LocalDateTime l;
    const std::int64_t days = ticks_ / TicksPerDay;
    std::int64_t rest = ticks_ % TicksPerDay;
    CivilFromDays(days, l.year, l.month, l.day);
    l.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    l.minute = static_cast<int>(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    l.second = static_cast<int>(rest / TicksPerSecond);
    // The remainder is below 10,000,000 ticks, so the nanoseconds stay under 1,000,000,000 and fit
    // an int.
    l.nanosecond = static_cast<int>(rest % TicksPerSecond * 100);
    l.utcOffsetMinutes = utcOffsetMinutes_;
    return l;
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be the number: "12a", an empty text and a negative count are all
    // refused.
    if (ec != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > MaxTicks) return std::nullopt;
    // The offset depends on the date, so a value with offset 0 is built first just to get its
    // wall-clock fields. The ticks do not change.
    DateTime t(ticks, 0);
    t.utcOffsetMinutes_ = LocalOffsetAt(t.ToLocal());
    return t;
}

std::string DateTime::ToIso8601() const {
    const LocalDateTime l = ToLocal();
    // The sign is printed apart from the magnitude, so -30 minutes becomes "-00:30"; dividing the
    // negative number would lose the sign of the hours.
    const int offset = utcOffsetMinutes_ < 0 ? -utcOffsetMinutes_ : utcOffsetMinutes_;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", l.year, l.month, l.day, l.hour,
                  l.minute, l.second, l.nanosecond / 100, utcOffsetMinutes_ < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
    LocalDateTime l;
    // The size test comes before the first direct index, so the separators are read only in a text
    // of at least 19 characters.
    if (!ParseFixed(s, 0, 4, l.year) || s.size() < 19 || s[4] != '-' || !ParseFixed(s, 5, 2, l.month) ||
        s[7] != '-' || !ParseFixed(s, 8, 2, l.day) || (s[10] != 'T' && s[10] != ' ') ||
        !ParseFixed(s, 11, 2, l.hour) || s[13] != ':' || !ParseFixed(s, 14, 2, l.minute) || s[16] != ':' ||
        !ParseFixed(s, 17, 2, l.second)) {
        return std::nullopt;
    }
    // The month range is tested before DaysInMonth uses it as an index.
    if (l.year < 1 || l.month < 1 || l.month > 12 || l.day < 1 || l.day > DaysInMonth(l.year, l.month) ||
        l.hour > 23 || l.minute > 59 || l.second > 59) {
        return std::nullopt;
    }
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int digits = 0;
        std::int64_t fraction = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Digits past the seventh are cut off, not rounded, but still counted, so the loop
            // below pads only short fractions: ".5" becomes 5,000,000 ticks.
            if (digits < 7) fraction = fraction * 10 + (s[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0) return std::nullopt;
        for (int d = digits; d < 7; ++d) fraction *= 10;
        l.nanosecond = static_cast<int>(fraction * 100);
    }
    // None means the text named no offset, which is handled differently from "Z", an explicit 0.
    std::optional<int> offset;
    if (i < s.size()) {
        if (s[i] == 'Z' && i + 1 == s.size()) {
            offset = 0;
        } else if ((s[i] == '+' || s[i] == '-') && s.size() == i + 6 && s[i + 3] == ':') {
            int h = 0, m = 0;
            if (!ParseFixed(s, i + 1, 2, h) || !ParseFixed(s, i + 4, 2, m) || h > 14 || m > 59) return std::nullopt;
            offset = (s[i] == '-' ? -1 : 1) * (h * 60 + m);
        } else {
            return std::nullopt;
        }
    }
    DateTime wall = FromLocal(l);
    if (!offset) {
        wall.utcOffsetMinutes_ = LocalOffsetAt(l);
        return wall;
    }
    wall.utcOffsetMinutes_ = *offset;
    // Move a moment written at another offset onto today's local clock, so calendar-day rules
    // compare like with like after a trip across time zones.
    const int localOffset = LocalOffsetAt(l);
    if (localOffset != *offset) {
        // 02:00+09:00 read where the local offset is 0 moves by -540 minutes to 17:00 on the day
        // before.
        const std::int64_t moved = wall.ticks_ + std::int64_t(localOffset - *offset) * 60 * TicksPerSecond;
        // Near either end of the calendar the move could leave the valid tick range; the value
        // then stays as written, with its own offset.
        if (moved < 0 || moved > MaxTicks) return wall;
        DateTime local(moved, 0);
        local.utcOffsetMinutes_ = LocalOffsetAt(local.ToLocal());
        return local;
    }
    return wall;
}

}  // namespace pelloria
