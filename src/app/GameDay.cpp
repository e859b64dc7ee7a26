/*
 * Compares the clock with one remembered number, the latest day, which Today() and Poll() share
 * through State(). Both may set the first day, but moving on to a later one and publishing it is
 * left to Poll().
 */
#include "app/GameDay.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "save/DateTime.h"

namespace pelloria {

namespace {
struct Seen {
    // -1 means no day has been seen yet.
    std::int64_t latest = -1;
    bool warnedBack = false;
};
Seen& State() {
    static Seen s;
    return s;
}
}  // namespace

Signal<std::int64_t>& GameDay::Changed() {
    static Signal<std::int64_t> s;
    return s;
}

std::int64_t GameDay::Today() {
    Seen& s = State();
    const std::int64_t clock = DateTime::Now().DayNumber();
    if (s.latest < 0) s.latest = clock;
    if (clock < s.latest && !s.warnedBack) {
        s.warnedBack = true;
        Log::Warning("GameDay: the clock went back a day or more; today stays the latest day seen");
    }
    // A later day is returned but not stored: storing it here would make the next Poll() return
    // early and DayChanged() would never be told. With latest 100, a clock at 99 gives 100 and one
    // at 101 gives 101.
    return std::max(clock, s.latest);
}

void GameDay::Poll() {
    Seen& s = State();
    const std::int64_t clock = DateTime::Now().DayNumber();
    if (s.latest < 0) {
        s.latest = clock;
        return;
    }
    if (clock <= s.latest) return;
    s.latest = clock;
    // Allows one more warning if the clock falls behind this new day.
    s.warnedBack = false;
    Log::Info("GameDay: a new day began");
    Changed().Publish(clock);
}

void GameDay::Reset() { State() = Seen{}; }

}  // namespace pelloria
