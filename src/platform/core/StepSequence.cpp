#include "platform/core/StepSequence.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pelloria {

namespace detail {

struct SequenceEntry {
    StepSequence sequence;
    bool stopped = false;
    // Nonzero while one of this entry's routines is on the call stack (being resumed, or testing an
    // Until condition that lives in its frame): its frame must not be destroyed then.
    int executing = 0;
};

struct SequenceRunnerState {
    std::vector<std::shared_ptr<SequenceEntry>> entries;
    std::vector<std::shared_ptr<SequenceEntry>> pending;  // started during a tick
    bool ticking = false;
    bool closed = false;
    std::int64_t lastTickFrame = 0;
};

struct SequenceAccess {
    static StepSequence::Handle Root(const StepSequence& s) { return s.handle; }
    static StepSequence::Handle Leaf(const StepSequence& s) {
        StepSequence::Handle h = s.handle;
        while (h.promise().child) h = h.promise().child;
        return h;
    }
};

}  // namespace detail

using detail::SequenceAccess;
using detail::SequenceEntry;
using detail::SequenceRunnerState;

namespace {

void BeginWait(StepSequence::Handle h, StepSequence::Wait::Kind kind) {
    StepSequence::Wait& w = h.promise().wait;
    w = StepSequence::Wait{};
    w.kind = kind;
    w.frame = Time::FrameCount();
}

void BeginTimedWait(StepSequence::Handle h, float seconds, bool unscaled) {
    // Zero, negative and NaN waits still give up the frame, so `while (...) co_await Seconds(0)`
    // steps once per frame instead of spinning.
    if (!(seconds > 0.0f)) {
        BeginWait(h, StepSequence::Wait::Kind::NextFrame);
        return;
    }
    BeginWait(h, StepSequence::Wait::Kind::Seconds);
    h.promise().wait.remaining = seconds;
    h.promise().wait.unscaled = unscaled;
}

bool IsRunning(const SequenceEntry& e) {
    return !e.stopped && e.sequence.IsValid() && !e.sequence.IsDone();
}

// Destroys the frame of a finished or stopped routine unless it is on the call stack; whoever
// resumed it calls this again once it has suspended.
void Retire(SequenceEntry& e) {
    if (e.executing > 0 || !e.sequence.IsValid()) return;
    if (!e.stopped && !e.sequence.IsDone()) return;
    e.stopped = true;
    // Moved out first: destructors of the routine's locals may start or stop other routines.
    StepSequence dead = std::move(e.sequence);
}

void Resume(SequenceEntry& e, StepSequence::Handle h) {
    ++e.executing;
    h.resume();
    --e.executing;
}

void Step(SequenceRunnerState& st, const std::shared_ptr<SequenceEntry>& e, float dt, float unscaledDt,
          std::int64_t now, bool frameAdvanced) {
    using Kind = StepSequence::Wait::Kind;
    double frameLeft = 1.0;  // fraction of this frame's time not yet used by the routine
    bool resumed = false;
    for (int n = 0; n < SequenceRunner::maxResumesPerTick; ++n) {
        if (st.closed || !IsRunning(*e)) break;
        StepSequence::Handle leaf = SequenceAccess::Leaf(e->sequence);
        StepSequence::Wait& w = leaf.promise().wait;
        // Began earlier in this same frame, before the tick: it counts from the next frame.
        if (!resumed && frameAdvanced && w.frame == now) break;

        bool go = false;
        switch (w.kind) {
            case Kind::Seconds: {
                const double clock = w.unscaled ? unscaledDt : dt;
                const double available = frameLeft * clock;
                if (w.remaining > available) {
                    w.remaining -= available;
                } else {
                    frameLeft = std::max(0.0, frameLeft - w.remaining / clock);
                    w.remaining = 0.0;
                    go = true;
                }
                break;
            }
            case Kind::NextFrame:
                go = !resumed;
                frameLeft = 0.0;
                break;
            case Kind::Until:
                if (!resumed) {
                    ++e->executing;
                    go = !w.until || w.until();
                    --e->executing;
                }
                frameLeft = 0.0;
                break;
            case Kind::None:
            case Kind::Inner:
                break;
        }
        if (!go || st.closed || !IsRunning(*e)) break;
        Resume(*e, leaf);
        resumed = true;
    }
    Retire(*e);
}

}  // namespace

std::coroutine_handle<> StepSequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    return parent;
}

void StepSequence::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Step sequence stopped by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("Step sequence stopped by an unknown exception");
    }
}

StepSequence::Handle StepSequence::InnerAwaiter::await_suspend(Handle outer) noexcept {
    outer.promise().wait = Wait{};
    outer.promise().wait.kind = Wait::Kind::Inner;
    outer.promise().child = inner;
    inner.promise().parent = outer;
    return inner;
}

StepSequence& StepSequence::operator=(StepSequence&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

StepSequence::~StepSequence() {
    // Destroying a suspended routine destroys its locals, among them the inner routine it awaits.
    if (handle) handle.destroy();
}

void Seconds::await_suspend(StepSequence::Handle h) const noexcept { BeginTimedWait(h, seconds, false); }
void RealSeconds::await_suspend(StepSequence::Handle h) const noexcept { BeginTimedWait(h, seconds, true); }
void NextFrame::await_suspend(StepSequence::Handle h) const noexcept {
    BeginWait(h, StepSequence::Wait::Kind::NextFrame);
}
void Until::await_suspend(StepSequence::Handle h) noexcept {
    BeginWait(h, StepSequence::Wait::Kind::Until);
    h.promise().wait.until = std::move(condition);
}

void SequenceHandle::Stop() {
    if (auto e = entry.lock()) {
        e->stopped = true;
        Retire(*e);
    }
}

bool SequenceHandle::IsRunning() const {
    auto e = entry.lock();
    return e && pelloria::IsRunning(*e);
}

SequenceRunner::SequenceRunner() : state(std::make_shared<SequenceRunnerState>()) {
    state->lastTickFrame = Time::FrameCount();
}

SequenceRunner::~SequenceRunner() {
    auto st = state;
    st->closed = true;
    auto all = std::move(st->entries);
    for (auto& e : st->pending) all.push_back(std::move(e));
    st->pending.clear();
    for (auto& e : all) {
        e->stopped = true;
        Retire(*e);
    }
}

SequenceHandle SequenceRunner::Start(StepSequence sequence) {
    if (!sequence.IsValid() || sequence.IsDone()) return {};
    auto st = state;  // the routine may destroy this runner while it runs
    if (st->closed) return {};
    auto e = std::make_shared<SequenceEntry>();
    e->sequence = std::move(sequence);
    Resume(*e, SequenceAccess::Root(e->sequence));
    if (st->closed) e->stopped = true;
    Retire(*e);
    if (!IsRunning(*e)) return SequenceHandle(e);
    (st->ticking ? st->pending : st->entries).push_back(e);
    return SequenceHandle(e);
}

void SequenceRunner::Tick(float dt, float unscaledDt) {
    auto st = state;  // `this` may die during the tick; only `st` is used below
    if (st->ticking) {
        Log::WarningOnce("SequenceRunner::Tick called from inside its own tick; ignored");
        return;
    }
    const std::int64_t now = Time::FrameCount();
    const bool frameAdvanced = now != st->lastTickFrame;
    st->ticking = true;
    // Index loop: the list does not grow during the tick (new routines go to `pending`).
    for (std::size_t i = 0; i < st->entries.size() && !st->closed; ++i) {
        auto e = st->entries[i];
        Step(*st, e, std::max(0.0f, dt), std::max(0.0f, unscaledDt), now, frameAdvanced);
    }
    st->ticking = false;
    st->lastTickFrame = now;
    if (st->closed) return;
    std::erase_if(st->entries, [](const auto& e) { return !IsRunning(*e); });
    for (auto& e : st->pending) {
        if (IsRunning(*e)) st->entries.push_back(std::move(e));
    }
    st->pending.clear();
}

void SequenceRunner::StopAll() {
    auto st = state;
    auto all = st->entries;
    all.insert(all.end(), st->pending.begin(), st->pending.end());
    for (auto& e : all) {
        e->stopped = true;
        Retire(*e);
    }
}

int SequenceRunner::RunningCount() const {
    int n = 0;
    for (const auto& e : state->entries) n += IsRunning(*e) ? 1 : 0;
    for (const auto& e : state->pending) n += IsRunning(*e) ? 1 : 0;
    return n;
}

}  // namespace pelloria
