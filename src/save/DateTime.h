#pragma once
// A local date-time as the save store keeps it: a tick count of 100 ns since 0001-01-01 00:00 on
// the local wall clock, plus the UTC offset it was taken at (for the ISO 8601 text form).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"

namespace pelloria {

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last tick the text forms can hold.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    DateTime() = default;  // the zero date, tick 0
    DateTime(std::int64_t ticks, int utcOffsetMinutes) : ticks_(ticks), utcOffsetMinutes_(utcOffsetMinutes) {}

    // Now on the game's clock (settable in tests and headless runs).
    static DateTime Now();
    static DateTime FromLocal(const LocalDateTime& local);

    std::int64_t Ticks() const { return ticks_; }
    int UtcOffsetMinutes() const { return utcOffsetMinutes_; }
    LocalDateTime ToLocal() const;
    // Whole local calendar days since 0001-01-01; two date-times fall on the same day when equal.
    std::int64_t DayNumber() const { return ticks_ / TicksPerDay; }

    // The decimal tick count ("LastAttendanceDate"); parsing takes the local offset of that moment.
    std::string TicksText() const { return std::to_string(ticks_); }
    static std::optional<DateTime> ParseTicks(std::string_view text);

    // "2024-05-03T14:22:01.1234567+09:00". Parsing accepts any fraction length and "Z" or no
    // offset; a value taken at another offset is moved to the local clock of that moment.
    std::string ToIso8601() const;
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    int utcOffsetMinutes_ = 0;
};

}  // namespace pelloria
