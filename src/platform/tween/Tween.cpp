/*
 * Turns a tween's clock into a loop number and a progress from 0 to 1, which Apply shows. Advance
 * adds time and calls Goto, which waits out the delay, has EnsureStarted run OnStart and Startup
 * once, then calls Apply and the callbacks. Complete goes to the end through Goto for a finite run
 * and applies an end state itself for an endless one. Setters and callbacks may kill the tween, so
 * killed is tested again after they run.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace pelloria {

namespace detail {
void RegisterTween(const std::shared_ptr<Tween>& tween) { TweenManager::Instance().Add(tween); }
}  // namespace detail

std::shared_ptr<Tween> Tween::DelayedCall(float seconds, std::function<void()> callback) {
    auto t = std::make_shared<detail::IntervalTween>(seconds);
    t->OnComplete(std::move(callback));
    detail::RegisterTween(t);
    return t;
}

void Tween::LogRejected(const char* what) const {
    Log::Warning(std::string("Tween: ") + what + " ignored: the tween has already started");
}

Tween& Tween::SetEase(Ease e) {
    ease = e;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Only a started tween inside a sequence is refused; a top-level one may change its loops
    // while it plays.
    if (started && parent) {
        LogRejected("SetLoops");
        return *this;
    }
    loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (started) {
        LogRejected("SetDelay");
        return *this;
    }
    // NaN, infinite and negative delays become 0, so the clock can always get past the delay.
    delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetId(TweenId tweenId) {
    id = tweenId;
    return *this;
}

Tween& Tween::SetTarget(const void* tweenTarget) {
    target = tweenTarget;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<void> lifetime) {
    link = std::move(lifetime);
    // An empty weak_ptr also reports itself expired, so this flag tells a tween without a link
    // from one whose link has died.
    hasLink = true;
    return *this;
}

Tween& Tween::SetUpdate(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetRelative(bool isRelative) {
    if (startupDone) {
        LogRejected("SetRelative");
        return *this;
    }
    relative = isRelative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return !killed && !completed && !Expired(); }

int Tween::Loops() const {
    // A loop of no length cannot repeat.
    return LoopDuration() > 0.0 ? loops : 1;
}

float Tween::Duration(bool includeLoopsAndDelay) const {
    const double d = LoopDuration();
    if (!includeLoopsAndDelay) return static_cast<float>(d);
    if (Loops() < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(delay + d * Loops());
}

bool Tween::EnsureStarted() {
    if (!started) {
        // Set before the callback, so a call that comes back here from OnStart does not run it
        // twice.
        started = true;
        if (onStart) onStart();
        if (killed) return false;
    }
    // A separate flag from started: SetRelative still works inside OnStart, and Startup reads
    // values that OnStart may have set.
    if (!startupDone) {
        startupDone = true;
        Startup();
    }
    return !killed;
}

bool Tween::Goto(double time) {
    if (killed) return false;
    if (Expired()) {
        killed = true;
        return false;
    }
    const double previous = elapsed;
    elapsed = time;
    if (time < delay) {
        // Moving the clock back into the delay shows the start state again, but only if the tween
        // had been past the delay.
        if (started && previous >= delay) ShowStart();
        completed = false;
        return !killed;
    }
    if (!EnsureStarted()) return false;

    const double d = LoopDuration();
    const int n = Loops();
    const double local = time - delay;
    // A loop of no length has n = 1 and d = 0, so it ends here and never reaches the divisions by
    // d below.
    if (n > 0 && local >= d * n) {
        if (completed) return true;  // already shown at its end
        Apply(n - 1, 1.0);
        if (killed) return false;
        FinishCallbacks();
        return !killed;
    }
    completed = false;
    // With delay 0.5, loops of 2 seconds and time 5.0, local is 4.5: loop 2, progress 0.25.
    const double loopIndex = std::floor(local / d);
    // Capped before the cast, since a double beyond the range of int has no defined conversion.
    // Progress still uses the uncapped loopIndex.
    const int loop = loopIndex > static_cast<double>(std::numeric_limits<int>::max() - 1)
                         ? std::numeric_limits<int>::max() - 1
                         : static_cast<int>(loopIndex);
    const double progress = std::clamp((local - loopIndex * d) / d, 0.0, 1.0);
    Apply(loop, progress);
    if (killed) return false;
    if (onUpdate) onUpdate();
    return !killed;
}

void Tween::Advance(double dt) {
    Goto(elapsed + dt);
    // Tweens the manager runs are gone once complete.
    if (completed) killed = true;
}

void Tween::Rewind() {
    if (killed) return;
    // started and startupDone stay set, so playing again neither runs OnStart nor reads the start
    // values a second time.
    if (started && elapsed >= delay) ShowStart();
    elapsed = 0.0;
    completed = false;
}

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete) {
        Complete();
        return;
    }
    killed = true;
}

void Tween::FinishCallbacks() {
    // A Complete() from these callbacks is the completion already under way, not a second one.
    completed = true;
    completing = true;
    if (onUpdate) onUpdate();
    // OnUpdate may have killed the tween, and then OnComplete must not run.
    if (!killed && onComplete) onComplete();
    completing = false;
}

void Tween::Complete() {
    if (killed || completing) return;
    if (Expired()) {
        killed = true;
        return;
    }
    // The end was already shown and its callbacks have run, so the tween is only retired.
    if (completed) {
        killed = true;
        return;
    }
    if (Loops() > 0) {
        // With delay 1 and three loops of 2 seconds the target is 7; a clock already beyond that
        // is not moved back.
        Goto(std::max(elapsed, static_cast<double>(delay) + LoopDuration() * Loops()));
    } else {
        // Skips what is left of the delay, so the loop number below cannot come out negative.
        if (elapsed < delay) elapsed = delay;
        if (!EnsureStarted()) return;
        const double d = LoopDuration();
        // The cap keeps the cast, and the increment that may follow, within int.
        int loop = static_cast<int>(std::min(std::floor((elapsed - delay) / d), 1.0e9));
        // A Yoyo loop played backwards ends at the start value. Stopped in loop 3, the tween
        // therefore shows the end of loop 4.
        if (!IsForwardLoop(loop)) ++loop;
        Apply(loop, 1.0);
        if (killed) return;
        FinishCallbacks();
    }
    killed = true;
}

}  // namespace pelloria
