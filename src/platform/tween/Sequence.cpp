/*
 * Plays tweens and callbacks on one timeline by turning the sequence's own progress into a
 * playhead time and moving the items to it. While it is built, Place records start times and
 * lengthens `duration`; Startup then sorts the items. After that Apply picks the time for the loop
 * and its direction, and Seek moves the items there, stopping early if one of them kills the
 * sequence.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace pelloria {

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::make_shared<Sequence>();
    detail::RegisterTween(s);
    return s;
}

Sequence::Sequence() { ease = Ease::Linear; }

bool Sequence::CanAdd(const std::shared_ptr<Tween>& tween, const char* what) const {
    const char* problem = nullptr;
    // The null test must come before the checks that read the tween's fields.
    if (startupDone) problem = "the sequence has already started";
    else if (!tween) problem = "no tween";
    else if (tween.get() == this) problem = "a sequence cannot hold itself";
    else if (tween->parent) problem = "the tween is already in a sequence";
    else if (tween->killed) problem = "the tween was killed";
    else if (tween->started || tween->elapsed > 0.0) problem = "the tween has already started";
    if (problem) Log::Warning(std::string("Sequence::") + what + " ignored: " + problem);
    return problem == nullptr;
}

void Sequence::Place(double time, std::shared_ptr<Tween> tween) {
    // Settled before Duration is read below, since that value sets the timeline's length.
    if (tween->Loops() < 0) {
        Log::Warning("Sequence: a nested tween cannot loop without end; it plays once");
        tween->loops = 1;
    }
    tween->parent = this;
    lastPlaced = time;
    // A tween inside the timeline leaves the length alone: one of 0.5 s placed at 1 in a 3 s
    // sequence keeps it at 3.
    duration = std::max(duration, time + static_cast<double>(tween->Duration(true)));
    items.push_back(Item{time, std::move(tween), nullptr, false});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (CanAdd(tween, "Append")) Place(duration, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    // Intervals and callbacks do not move `lastPlaced`: after a 1 s tween appended at 0 and a 2 s
    // interval, Join still starts at 0.
    if (CanAdd(tween, "Join")) Place(lastPlaced, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (CanAdd(tween, "Insert")) Place(time > 0.0f ? time : 0.0, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (startupDone) {
        LogRejected("Sequence::AppendInterval");
    } else if (seconds > 0.0f) {
        duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(static_cast<float>(duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (startupDone) {
        LogRejected("Sequence::InsertCallback");
        return *this;
    }
    const double at = time > 0.0f ? time : 0.0;
    duration = std::max(duration, at);
    items.push_back(Item{at, nullptr, std::move(callback), false});
    return *this;
}

void Sequence::Startup() {
    // The sort must be stable: items with equal times keep the order they were added in, so the
    // later one is applied last and wins.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
}

bool Sequence::Seek(double time) {
    // The items do not change once the sequence has started, so the references stay valid even
    // when callbacks create or kill tweens.
    for (Item& item : items) {
        if (item.tween) {
            // Also called before the item's start, with a negative time: at playhead 1 an item
            // placed at 3 gets -2.
            item.tween->Goto(time - item.time);
        } else if (time >= item.time) {
            // `passed` makes the callback run once per crossing; moving back before its time
            // re-arms it without a call.
            if (!item.passed) {
                item.passed = true;
                if (item.callback) item.callback();
            }
        } else {
            item.passed = false;
        }
        if (killed) return false;
    }
    return true;
}

void Sequence::ResetItems() {
    // Latest first, so that the earliest tween's start value is what remains on a shared value.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->passed = false;
    }
}

void Sequence::ShowStart() {
    ResetItems();
    // With -1 the next Apply has no earlier loop to finish.
    currentLoop = -1;
}

void Sequence::Apply(int loop, double progress) {
    const bool forward = IsForwardLoop(loop);
    // A backward loop reverses the progress before easing, so it retraces the forward curve.
    const double eased = Evaluate(ease, static_cast<float>(forward ? progress : 1.0 - progress));
    // Back and elastic eases overshoot 0 to 1, and the playhead must stay on the timeline.
    const double time = std::clamp(eased * duration, 0.0, duration);
    if (loop != currentLoop) {
        // In a linear 2 s Restart sequence, going from 90% of loop 0 to 10% of loop 1 seeks to 2,
        // resets, then seeks to 0.2. A move to an earlier loop seeks straight to its place.
        if (currentLoop >= 0 && loop > currentLoop) {
            // Finish the loop that was playing, so its callbacks and completions are not skipped.
            if (!Seek(IsForwardLoop(currentLoop) ? duration : 0.0)) return;
            if (loopType == LoopType::Yoyo) {
                if (!Seek(forward ? 0.0 : duration)) return;
            } else {
                ResetItems();
            }
        }
        currentLoop = loop;
    }
    Seek(time);
}

int Sequence::KillNested(const std::function<bool(const Tween&)>& match, bool complete) {
    int n = 0;
    for (Item& item : items) {
        if (!item.tween || item.tween->killed) continue;
        // A matching tween is killed whole and counts once; only the others are searched for
        // nested matches. Killed items stay in the list, so the iteration holds.
        if (match(*item.tween)) {
            item.tween->Kill(complete);
            ++n;
        } else {
            n += item.tween->KillNested(match, complete);
        }
    }
    return n;
}

}  // namespace pelloria
