/*
 * Drives coroutine routines through a runner with made-up frame times and checks in which frame
 * each step happens. Routines append frame numbers or words to a log that the test compares with
 * the expected list, and a counting local shows when a routine's frame is destroyed. Frame starts
 * the time for a frame and then ticks the runner, so a resumed routine reads the number of the
 * frame it runs in. The cases cover chained and nested waits on both clocks, and routines that are
 * stopped, throw, start others or lose their runner in the middle of a tick.
 */
#include "platform/core/StepSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pelloria {
namespace {

using FrameLog = std::vector<std::int64_t>;

// Time is global state, so it is reset on both sides of a test: frame numbers in the expected logs
// count from 1 for the first Frame, and a changed time scale does not reach the next test.
class StepSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // One frame of the game loop: time first, then the runner's tick.
    static void Frame(SequenceRunner& r, float dt) {
        // BeginFrame has to come before Tick: it raises the frame count that routines log and sets
        // the two deltas handed on. Scaled time feeds Seconds and unscaled time feeds RealSeconds,
        // so both are passed.
        Time::BeginFrame(dt);
        r.Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    }
    void RunFrames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(runner, dt);
    }

    // As a fixture member the runner outlives the locals of the test body. A routine still
    // suspended at the end is destroyed after the lambda and log it refers to, so its own locals
    // must not touch them when they go.
    SequenceRunner runner;
};

// Counts destructions, to see when a routine's frame (and its locals) is gone.
struct Guard {
    explicit Guard(int& c) : count(&c) {}
    // Moving hands over the counter and empties the source, so one guard counts one destruction
    // however often it is moved.
    Guard(Guard&& o) noexcept : count(o.count) { o.count = nullptr; }
    ~Guard() {
        if (count) ++*count;
    }
    int* count;
};

// One wait of a table row: real picks RealSeconds, which ignores the time scale, over Seconds.
struct WaitStep {
    bool real;
    float seconds;
};

// The steps are taken by value because a coroutine copies its parameters into its frame, where
// they last across suspensions. The log is a reference, so it must live for as long as the routine
// can be resumed.
StepSequence Waits(std::vector<WaitStep> steps, FrameLog& log) {
    for (const WaitStep& s : steps) {
        if (s.real) {
            co_await RealSeconds(s.seconds);
        } else {
            co_await Seconds(s.seconds);
        }
        // Reached in the tick that ends the wait, so the log holds one frame number per finished
        // wait. Waits covered by the same long frame log the same number.
        log.push_back(Time::FrameCount());
    }
}

// One row of the table. The expected list is shorter than the steps when a wait cannot end, as
// with a game wait at time scale 0, which also keeps the waits after it from starting.
struct WaitCase {
    std::string name;
    std::vector<WaitStep> steps;
    float timeScale;
    float dt;
    FrameLog expected;  // frame in which each wait ends
};

// Joins the runner fixture with the table parameter, so each row gets a runner and clock of its
// own.
class TimedWaits : public StepSequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWaits, EndInTheFrameTheirTimeRunsOutWithoutDrift) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    FrameLog log;
    runner.Start(Waits(c.steps, log));
    // At 0.125 s a frame, 24 frames hold 3 s of real time. The slowest row ends in frame 15: three
    // 0.3 s waits at half speed gain 0.0625 s a frame, and 0.9 / 0.0625 = 14.4. The frames left
    // over would show a wait that ended twice.
    RunFrames(24, c.dt);
    EXPECT_EQ(log, c.expected);
}

// dt = 0.125 s. Four chained 0.3 s waits end at 0.3, 0.6, 0.9, 1.2 s (frames 3, 5, 8, 10); a runner
// that restarted each wait at a frame boundary would give 3, 6, 9, 12.
INSTANTIATE_TEST_SUITE_P(
    StepSequence, TimedWaits,
    ::testing::Values(
        WaitCase{"ChainedGameTime", {{false, 0.3f}, {false, 0.3f}, {false, 0.3f}, {false, 0.3f}}, 1.0f, 0.125f,
                 {3, 5, 8, 10}},
        WaitCase{"HalfTimeScaleSlowsGameWaits", {{false, 0.3f}, {false, 0.3f}, {false, 0.3f}}, 0.5f, 0.125f,
                 {5, 10, 15}},
        WaitCase{"RealWaitsIgnoreTimeScale", {{true, 0.3f}, {true, 0.3f}, {true, 0.3f}}, 0.5f, 0.125f, {3, 5, 8}},
        WaitCase{"PausedGameOnlyRealWaitsEnd", {{true, 0.3f}, {false, 0.1f}, {true, 0.3f}}, 0.0f, 0.125f, {3}},
        // The real wait ends 0.6 into frame 3; that remainder is 0.0375 s of half-speed game time,
        // so the game wait still needs 0.2625 s = 4.2 frames and ends in frame 8.
        WaitCase{"RemainderCrossesClocks", {{true, 0.3f}, {false, 0.3f}}, 0.5f, 0.125f, {3, 8}},
        // Real time, since game time caps a frame at a third of a second.
        WaitCase{"LongFrameRunsThroughCoveredWaits", {{true, 0.3f}, {true, 0.3f}, {true, 0.3f}, {true, 0.3f}},
                 1.0f, 1.0f, {1, 1, 1, 2}},
        WaitCase{"ZeroWaitGivesUpTheFrame", {{false, 0.0f}, {false, 0.0f}, {true, -1.0f}}, 1.0f, 0.125f, {1, 2, 3}}),
    [](const auto& p) { return p.param.name; });

// Start runs the routine's first part inside the call, so "a" is logged before any tick. The
// handle stays running until the tick that finishes the routine, and the runner then drops it from
// its count.
TEST_F(StepSequenceTest, StartRunsAtOnceUpToTheFirstWait) {
    std::vector<std::string> log;
    // A coroutine lambda keeps its captures in the closure object, not in the coroutine's frame.
    // The lambda is therefore a named local that lasts as long as the routine may be resumed;
    // calling a temporary one would leave the captures dangling after the first wait.
    auto routine = [&]() -> StepSequence {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
    };
    SequenceHandle h = runner.Start(routine());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(h.IsRunning());
    Frame(runner, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 0);
}

// A routine that ends inside Start is never left in the runner, and its handle reports it as
// finished straight away.
TEST_F(StepSequenceTest, RoutineThatNeverWaitsFinishesInStart) {
    int ran = 0;
    auto routine = [&]() -> StepSequence {
        ++ran;
        co_return;
    };
    SequenceHandle h = runner.Start(routine());
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 0);
    // A default-made sequence holds no coroutine; starting it gives a handle that is not running.
    EXPECT_FALSE(runner.Start(StepSequence{}).IsRunning());
}

// A routine started by a tap or an update (after the frame began, before the tick) waits a whole
// frame on NextFrame, and its time waits count from the next frame.
TEST_F(StepSequenceTest, WaitsBegunBeforeTheTickCountFromTheNextFrame) {
    FrameLog log;
    auto routine = [&]() -> StepSequence {
        co_await NextFrame();
        log.push_back(Time::FrameCount());
        co_await Seconds(0.3f);
        log.push_back(Time::FrameCount());
    };
    Frame(runner, 0.125f);
    Time::BeginFrame(0.125f);  // frame 2 begins; its update starts the routine
    runner.Start(routine());
    // Called without Frame because frame 2 has already begun above. This tick belongs to the frame
    // the routine was started in, so it must not end the routine's NextFrame.
    runner.Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    EXPECT_TRUE(log.empty());
    RunFrames(6, 0.125f);
    // NextFrame resumes in frame 3; the 0.3 s wait begun then ends 0.3 s later, in frame 6.
    EXPECT_EQ(log, (FrameLog{3, 6}));
}

// No BeginFrame is called here, so Time::FrameCount stays at 0 throughout. NextFrame still has to
// end once per tick, which a runner comparing frame counts alone would not manage.
TEST_F(StepSequenceTest, BareTicksWithoutFrameCountCountAsFrames) {
    int steps = 0;
    auto routine = [&]() -> StepSequence {
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    };
    runner.Start(routine());
    for (int i = 0; i < 3; ++i) runner.Tick(0.1f, 0.1f);
    EXPECT_EQ(steps, 3);
}

// A condition that already holds does not suspend the routine. One that does not hold is asked
// again in each tick, and the routine goes on in the tick where it turns true.
TEST_F(StepSequenceTest, UntilGoesOnAtOnceOrInTheTickItHolds) {
    bool ready = false;
    int evaluations = 0;
    FrameLog log;
    auto routine = [&]() -> StepSequence {
        co_await Until([] { return true; });
        log.push_back(Time::FrameCount());  // no suspension: still frame 0
        co_await Until([&] {
            ++evaluations;
            return ready;
        });
        log.push_back(Time::FrameCount());
        // An empty condition counts as met, so -1 is logged in the same tick as the 4 before it.
        co_await Until({});
        log.push_back(-1);
    };
    runner.Start(routine());
    EXPECT_EQ(log, (FrameLog{0}));
    RunFrames(3, 0.1f);
    EXPECT_EQ(evaluations, 4);  // once when first awaited, then once per tick
    ready = true;
    Frame(runner, 0.1f);
    EXPECT_EQ(log, (FrameLog{0, 4, -1}));
}

// Shared by the nesting tests: it logs the frame its wait ends in, while the guard counts its end,
// whether it finishes or is stopped.
StepSequence Inner(FrameLog& log, int& innerDestroyed) {
    Guard g(innerDestroyed);
    co_await Seconds(0.3f);
    log.push_back(Time::FrameCount());
}

// The three waits run on as one 0.9 s stretch at 0.125 s a frame. The first inner ends at 0.3 s in
// frame 3, the second at 0.6 s in frame 5, and the outer's own wait at 0.9 s in frame 8. The outer
// adds 100 to its entry to tell it from the inner ones, hence 108.
TEST_F(StepSequenceTest, NestedRoutineFinishesBeforeTheOuterGoesOnWithItsRemainder) {
    FrameLog log;
    int innerDestroyed = 0;
    auto outer = [&]() -> StepSequence {
        co_await Inner(log, innerDestroyed);
        // The inner routine's locals are gone before the outer goes on, so the outer can rely on
        // whatever cleanup they did.
        EXPECT_EQ(innerDestroyed, 1);
        StepSequence inner = Inner(log, innerDestroyed);
        co_await inner;  // awaited as a local too
        co_await Seconds(0.3f);
        log.push_back(100 + Time::FrameCount());
    };
    SequenceHandle h = runner.Start(outer());
    RunFrames(12, 0.125f);
    EXPECT_EQ(log, (FrameLog{3, 5, 108}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(innerDestroyed, 2);
}

// Stop destroys the suspended coroutine within the call, locals included, and does not leave it
// for the next tick. The later frames add 2 s, well past the 1 s wait, to show that nothing is
// resumed.
TEST_F(StepSequenceTest, StopByHandleDestroysTheRoutineAtOnce) {
    int destroyed = 0;
    int after = 0;
    auto routine = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await Seconds(1.0f);
        ++after;
    };
    SequenceHandle h = runner.Start(routine());
    Frame(runner, 0.5f);
    h.Stop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.IsRunning());
    RunFrames(4, 0.5f);
    EXPECT_EQ(after, 0);
    h.Stop();  // again: nothing
    // A handle that was never tied to a routine accepts Stop as well.
    SequenceHandle{}.Stop();
}

// Stopping the outer must also destroy the inner it is suspended in. The frames afterwards cover
// 0.625 s, more than the inner's 0.3 s wait, so an inner left alive would have logged.
TEST_F(StepSequenceTest, StopDestroysNestedRoutinesToo) {
    FrameLog log;
    int innerDestroyed = 0;
    auto outer = [&]() -> StepSequence { co_await Inner(log, innerDestroyed); };
    SequenceHandle h = runner.Start(outer());
    h.Stop();
    EXPECT_EQ(innerDestroyed, 1);
    RunFrames(5, 0.125f);
    EXPECT_TRUE(log.empty());
}

// A running coroutine cannot be destroyed from within, as its frame is in use. Stop therefore only
// marks it, and the runner destroys it once it suspends again, still inside the same tick.
TEST_F(StepSequenceTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    SequenceHandle self;
    int destroyed = 0;
    std::vector<std::string> log;
    auto routine = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await NextFrame();
        self.Stop();
        log.push_back("after stop");  // still runs: the frame is on the call stack
        EXPECT_EQ(destroyed, 0);
        co_await NextFrame();
        log.push_back("never");
    };
    // Start returns at the first NextFrame, so self is set before the tick in which the routine
    // uses it.
    self = runner.Start(routine());
    Frame(runner, 0.1f);
    EXPECT_EQ(destroyed, 1);
    RunFrames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

// Destroying the runner destroys its suspended routines. The handles outlive it and have to notice
// that, so asking or stopping through them afterwards does nothing.
TEST_F(StepSequenceTest, DestroyingTheOwnerMidWaitDestroysItsRoutines) {
    auto owner = std::make_unique<SequenceRunner>();
    int destroyed = 0;
    int after = 0;
    auto routine = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await Seconds(1.0f);
        ++after;
    };
    SequenceHandle a = owner->Start(routine());
    SequenceHandle b = owner->Start(routine());
    Frame(*owner, 0.5f);
    owner.reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(a.IsRunning());
    a.Stop();  // the runner is gone: harmless
    EXPECT_EQ(after, 0);
}

// The runner is destroyed while its own Tick is on the call stack. Tick has to finish without
// touching the freed runner, the killer's frame must last until its next wait, and the routine
// waiting behind it must be destroyed without being resumed.
TEST_F(StepSequenceTest, OwnerDestroyedFromInsideItsOwnRoutine) {
    auto owner = std::make_unique<SequenceRunner>();
    int destroyed = 0;
    std::vector<std::string> log;
    auto killer = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await NextFrame();
        owner.reset();  // e.g. the routine closes the popup that owns it
        log.push_back("killer goes on to its wait");
        co_await NextFrame();
        log.push_back("never");
    };
    auto other = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await NextFrame();
        log.push_back("other never");
    };
    owner->Start(killer());
    SequenceHandle o = owner->Start(other());
    Time::BeginFrame(0.1f);
    owner->Tick(0.1f, 0.1f);
    EXPECT_EQ(owner, nullptr);
    // Both guards have counted by the time Tick returns: one for the routine that was waiting and
    // one for the killer, ended at its second NextFrame.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(o.IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"killer goes on to its wait"}));
}

// The set of routines changes while the runner is going through it. The child runs to its first
// wait inside the nested Start, and the victim, whose turn in this tick is still to come, is
// destroyed before it gets there.
TEST_F(StepSequenceTest, RoutinesStartedAndStoppedDuringATickTakeEffectSafely) {
    std::vector<std::string> log;
    SequenceHandle victim, child;
    auto childRoutine = [&]() -> StepSequence {
        log.push_back("child starts");
        co_await Seconds(0.3f);
        log.push_back("child waited " + std::to_string(Time::FrameCount()));
    };
    auto starter = [&]() -> StepSequence {
        co_await NextFrame();
        child = runner.Start(childRoutine());
        victim.Stop();
        log.push_back("starter done");
    };
    auto victimRoutine = [&]() -> StepSequence {
        co_await NextFrame();
        log.push_back("victim resumed");
    };
    runner.Start(starter());
    victim = runner.Start(victimRoutine());  // ticked after the starter
    Frame(runner, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"child starts", "starter done"}));
    EXPECT_TRUE(child.IsRunning());
    EXPECT_FALSE(victim.IsRunning());
    RunFrames(4, 0.125f);
    // The child's wait began in frame 1's tick and took none of frame 1: it ends in frame 4.
    EXPECT_EQ(log.back(), "child waited 4");
}

// An exception leaving a routine is caught by the runner, logged with its text, and ends that
// routine alone. The counter was started after the thrower, so its two steps show that the rest of
// the tick and the next tick still run.
TEST_F(StepSequenceTest, ExceptionEndsOnlyThatRoutine) {
    auto thrower = [&]() -> StepSequence {
        co_await NextFrame();
        throw std::runtime_error("broken script");
    };
    int steps = 0;
    auto counter = [&]() -> StepSequence {
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    };
    SequenceHandle t = runner.Start(thrower());
    runner.Start(counter());
    Log::StartCapture();
    RunFrames(2, 0.1f);
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("broken script"), std::string::npos);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(steps, 2);
}

// StopAll destroys the suspended routines before it returns; no further tick is needed to clear
// them.
TEST_F(StepSequenceTest, StopAllStopsEveryRoutine) {
    int destroyed = 0;
    auto routine = [&]() -> StepSequence {
        Guard g(destroyed);
        co_await NextFrame();
    };
    runner.Start(routine());
    runner.Start(routine());
    runner.StopAll();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(runner.RunningCount(), 0);
}

}  // namespace
}  // namespace pelloria
