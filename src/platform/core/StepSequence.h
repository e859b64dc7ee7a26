#pragma once
// Step sequences: resumable routines written as C++20 coroutines. Cut-scenes, typing, delayed
// openings and reward animations are written as straight-line code that waits:
//
//     StepSequence Blink(Element& e) {
//         for (int i = 0; i < 3; ++i) {
//             e.SetActive(true);  co_await Seconds(0.15f);
//             e.SetActive(false); co_await Seconds(0.1f);
//         }
//     }
//     SequenceHandle h = runner.Start(Blink(prop));
//
// A routine runs only inside a SequenceRunner (usually owned by a component) or inside another
// routine that co_awaits it. The runner is ticked once per frame, after the components' updates.
//
// Time and frames. A tick covers the time between the previous frame and this one. A time wait
// (`Seconds` counts game time, `RealSeconds` real time) ends at a moment inside that span; the part
// of the frame after that moment — the remainder — goes on to whatever the routine waits for next,
// in the same tick. So `Seconds(0.25f)` twice ends exactly 0.5 s after it began, at any frame rate,
// and a frame long enough to cover several waits runs through all of them at once. The remainder is
// kept as a fraction of the frame, so it carries over between game and real time too (with the game
// paused, a real-time wait still ends mid-frame, and a game-time wait after it gets nothing).
// `NextFrame`, `Until` and waits of zero or fewer seconds use up the rest of the frame: they resume
// on a later tick, never in the tick they began in.
//
// A routine started with Start runs at once up to its first wait. A wait that begins during a frame
// before that frame's tick (a routine started by a tap or a component's update) counts from the next
// frame's tick, so `NextFrame` always means a real frame. Frames are told apart by
// Time::FrameCount(); a runner ticked while the frame count does not move (a bare test loop)
// treats every tick as a new frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace pelloria {

namespace detail {
struct SequenceAccess;
struct SequenceEntry;
struct SequenceRunnerState;
}  // namespace detail

class StepSequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, Seconds, NextFrame, Until, Inner };
        Kind kind = Kind::None;
        double remaining = 0.0;  // Seconds: still to wait, in seconds of its clock
        bool unscaled = false;   // Seconds: real time instead of game time
        std::function<bool()> until;
        std::int64_t frame = 0;  // Time::FrameCount() when the wait began
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        Handle child;   // the inner routine this one awaits, if any
        Handle parent;  // the routine awaiting this one, if any

        StepSequence get_return_object() noexcept { return StepSequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game code does not throw; should a routine still throw, it is logged and the routine ends.
        void unhandled_exception() const noexcept;
    };

    struct InnerAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        Handle await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };

    StepSequence() = default;
    StepSequence(StepSequence&& other) noexcept : handle(other.handle) { other.handle = {}; }
    StepSequence& operator=(StepSequence&& other) noexcept;
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence();

    // False for a default-constructed or moved-from sequence.
    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }

    // `co_await Other()` runs the inner routine at once and finishes when it does. The awaited
    // object must outlive the wait (a temporary in the co_await expression or a local does).
    InnerAwaiter operator co_await() const noexcept { return InnerAwaiter{handle}; }

private:
    friend struct detail::SequenceAccess;
    explicit StepSequence(Handle h) : handle(h) {}
    Handle handle;
};

// Wait this many seconds of game time (scaled by Time's time scale).
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(StepSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of real time, whatever the time scale.
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(StepSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the next frame's tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(StepSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Go on at once when `condition` holds; otherwise test it once per tick until it does.
// An empty condition holds.
// g++ 12 destroys temporaries of a co_await expression twice. Inside `co_await Until(...)` (and any
// co_await with arguments) let lambdas capture only trivially destructible values (this, raw
// pointers, numbers); keep shared pointers and strings in named locals of the routine instead.
struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(StepSequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Knows whether its routine still runs; empty handles, and handles of routines that finished or
// whose runner died, are simply not running.
class SequenceHandle {
public:
    SequenceHandle() = default;
    // Stops the routine: it is not resumed again and its frame is destroyed — at once, or, when the
    // routine is the one running right now (it stops itself), as soon as it next waits.
    void Stop();
    bool IsRunning() const;

private:
    friend class SequenceRunner;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceEntry> e) : entry(std::move(e)) {}
    std::weak_ptr<detail::SequenceEntry> entry;
};

// Owns running routines. Destroying the runner destroys every routine it owns, also from inside one
// of them (the running one is destroyed as soon as it next waits). Routines started while the
// runner ticks are ticked from the next frame on.
class SequenceRunner {
public:
    // A routine resumed more often than this in one tick (thousands of tiny waits) keeps the rest of
    // the frame for the next tick, so a faulty script cannot hang the frame.
    static constexpr int maxResumesPerTick = 1000;

    SequenceRunner();
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs `sequence` at once up to its first wait and keeps it. A routine that finishes without
    // waiting gives a handle that is not running.
    SequenceHandle Start(StepSequence sequence);
    // Resumes every routine whose wait has ended; `dt` is game time, `unscaledDt` real time.
    void Tick(float dt, float unscaledDt);
    void StopAll();
    // Routines still running.
    int RunningCount() const;

private:
    std::shared_ptr<detail::SequenceRunnerState> state;
};

}  // namespace pelloria
