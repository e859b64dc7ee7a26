/*
 * Holds the top-level tweens and advances them from Tick. While Tick runs, new tweens go to
 * pending, so active keeps its size under the index loop; they are merged once finished tweens
 * have been erased. Kills and queries work on a Snapshot of both lists, whose shared pointers keep
 * the tweens alive whatever the callbacks do.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pelloria {

namespace {
bool IsPlaying(const Tween& t) { return t.IsActive() && !t.IsNested(); }
}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    // Lets Tick recognise tweens made in the current frame.
    tween->createdFrame = Time::FrameCount();
    (updating ? pending : active).push_back(std::move(tween));
}

void TweenManager::Tick(float dt, float unscaledDt) {
    if (updating) {
        Log::WarningOnce("TweenManager::Tick called from inside its own update; ignored");
        return;
    }
    const std::int64_t now = Time::FrameCount();
    // False on a second Tick within one frame. A tween created in frame 10 is skipped by the first
    // Tick of that frame, but a second one advances it.
    const bool frameAdvanced = now != lastTickFrame;
    // Negative steps count as zero, and so does NaN, because the comparison inside std::max then
    // keeps its first argument.
    const double scaled = std::max(0.0f, dt);
    const double real = std::max(0.0f, unscaledDt);
    updating = true;
    // Index loop: `active` does not grow during the update; each tween is held while it runs.
    for (std::size_t i = 0; i < active.size(); ++i) {
        std::shared_ptr<Tween> t = active[i];
        // A tween with a parent is driven by its sequence; advancing it here too would move it
        // twice.
        if (t->killed || t->parent) continue;
        if (t->Expired()) {
            t->killed = true;
            continue;
        }
        if (frameAdvanced && t->createdFrame == now) continue;
        t->Advance(t->ignoreTimeScale ? real : scaled);
    }
    updating = false;
    lastTickFrame = now;
    std::erase_if(active, [](const auto& t) { return !IsPlaying(*t); });
    for (auto& t : pending) {
        // A pending tween may have been killed or put into a sequence since it was added.
        if (IsPlaying(*t)) active.push_back(std::move(t));
    }
    pending.clear();
}

std::vector<std::shared_ptr<Tween>> TweenManager::Snapshot() const {
    std::vector<std::shared_ptr<Tween>> all;
    all.reserve(active.size() + pending.size());
    for (const auto& t : active) {
        if (IsPlaying(*t)) all.push_back(t);
    }
    for (const auto& t : pending) {
        if (IsPlaying(*t)) all.push_back(t);
    }
    return all;
}

int TweenManager::KillMatching(const std::function<bool(const Tween&)>& match, bool complete) {
    int n = 0;
    for (const auto& t : Snapshot()) {
        if (!IsPlaying(*t)) continue;  // killed by an earlier callback
        // A matching sequence is killed whole and counts as one; only those that do not match are
        // searched for nested tweens.
        if (match(*t)) {
            t->Kill(complete);
            ++n;
        } else {
            n += t->KillNested(match, complete);
        }
    }
    return n;
}

int TweenManager::KillById(TweenId id, bool complete) {
    // A tween without an id holds an empty optional, which equals no id.
    return KillMatching([id](const Tween& t) { return t.Id() == id; }, complete);
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    // Null is the target of tweens that were given none, so it must not match them.
    if (!target) return 0;
    return KillMatching([target](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenManager::ActiveCount() const { return static_cast<int>(Snapshot().size()); }

bool TweenManager::IsTweeningById(TweenId id) const {
    for (const auto& t : Snapshot()) {
        if (t->Id() == id) return true;
    }
    return false;
}

bool TweenManager::IsTweeningTarget(const void* target) const {
    for (const auto& t : Snapshot()) {
        if (target && t->Target() == target) return true;
    }
    return false;
}

}  // namespace pelloria
