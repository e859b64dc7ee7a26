#pragma once
// The game's wall clock. Normally the system clock; tests and headless runs set a fixed start
// ("--now") and advance it with the frame time, so calendar-day rules are reproducible.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int nanosecond = 0;
    int utcOffsetMinutes = 0;  // local time minus UTC

    bool SameDate(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static LocalDateTime LocalNow() { return ToLocal(Now()); }

    // Fixes the clock at `t`; from then on it moves only by Advance.
    static void Set(TimePoint t);
    // Back to the system clock.
    static void UseSystemClock();
    static bool IsFixed();
    static void Advance(double seconds);

    static LocalDateTime ToLocal(TimePoint t);
    static TimePoint FromLocal(const LocalDateTime& local);
    // "YYYY-MM-DD HH:MM:SS" in local time.
    static std::optional<TimePoint> ParseLocal(std::string_view text);
};

}  // namespace pelloria
