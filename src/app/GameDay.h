#pragma once
// The calendar day of the game's clock (the system clock, or "--now" advancing with the frames).
// Daily missions and the attendance reward turn over at local midnight, also while the game stays
// open. When the clock is put back the game's day does not follow it below the latest day this run
// has seen, so a day is never handed out twice by moving the clock back and forth.
#include <cstdint>

#include "platform/reactive/Signal.h"

namespace pelloria {

class GameDay {
public:
    // Today's day number (days since 0001-01-01 on the local wall clock), never below the latest
    // day seen in this run.
    static std::int64_t Today();
    // Checks the clock; tells DayChanged() once when a later day has begun. Called every fixed step.
    static void Poll();
    // A new calendar day began while the game was running.
    static Sink<std::int64_t> DayChanged() { return Sink<std::int64_t>(Changed()); }
    // Forgets the days seen (a new run, or a test).
    static void Reset();

private:
    static Signal<std::int64_t>& Changed();
};

}  // namespace pelloria
