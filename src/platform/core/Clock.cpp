/*
 * Supplies the current time and converts between time points and local calendar fields. One
 * optional value decides the source: while it is empty, Now reads the system clock, and once Set
 * fills it, time moves only through Advance or another Set. ParseLocal checks the ranges of its
 * fields, then leaves the conversion to FromLocal.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace pelloria {
namespace {
std::optional<Clock::TimePoint> fixedNow;
}

Clock::TimePoint Clock::Now() { return fixedNow ? *fixedNow : std::chrono::system_clock::now(); }

void Clock::Set(TimePoint t) { fixedNow = t; }
void Clock::UseSystemClock() { fixedNow.reset(); }
bool Clock::IsFixed() { return fixedNow.has_value(); }

void Clock::Advance(double seconds) {
    // Without a fixed time there is nothing to move, so the call is ignored.
    if (fixedNow) {
        *fixedNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
}

LocalDateTime Clock::ToLocal(TimePoint t) {
    // The cast truncates toward zero, so before 1970 it can land after t. For t = -0.25 s, secs is
    // 0 and rest is -0.25 s; adding a second gives 0.75 s and tt drops to -1, which keeps
    // nanosecond non-negative.
    const auto secs = std::chrono::time_point_cast<std::chrono::seconds>(t);
    auto rest = t - secs;
    if (rest.count() < 0) rest += std::chrono::seconds(1);
    std::time_t tt = std::chrono::system_clock::to_time_t(secs);
    if (t < secs) tt -= 1;
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalDateTime l;
    l.year = tm.tm_year + 1900;
    l.month = tm.tm_mon + 1;
    l.day = tm.tm_mday;
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    l.nanosecond = static_cast<int>(std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count());
    l.utcOffsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
    return l;
}

Clock::TimePoint Clock::FromLocal(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // -1 lets mktime work out whether daylight saving applies; local.utcOffsetMinutes is not
    // consulted.
    tm.tm_isdst = -1;
    const std::time_t tt = std::mktime(&tm);
    return std::chrono::system_clock::from_time_t(tt) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(local.nanosecond));
}

std::optional<Clock::TimePoint> Clock::ParseLocal(std::string_view text) {
    LocalDateTime l;
    const std::string s(text);
    char tail = 0;
    // The extra %c catches trailing text: a seventh conversion makes n 7, and the input is
    // rejected.
    const int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &l.year, &l.month, &l.day, &l.hour, &l.minute,
                              &l.second, &tail);
    if (n != 6) return std::nullopt;
    if (l.month < 1 || l.month > 12 || l.day < 1 || l.day > 31 || l.hour < 0 || l.hour > 23 || l.minute < 0 ||
        l.minute > 59 || l.second < 0 || l.second > 60) {
        return std::nullopt;
    }
    return FromLocal(l);
}

}  // namespace pelloria
