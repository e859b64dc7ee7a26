#pragma once
// Tweens: a value driven from a start to an end over a duration, through a setter, with an ease,
// loops, a delay and callbacks. Created tweens play at once; the process-wide TweenManager advances
// them every frame and drops them when they complete or are killed.
//
//     Tween::To<float>([&] { return text.Alpha(); }, [&](float a) { text.SetAlpha(a); }, 1.0f, 0.4f)
//         ->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetLink(text.LifetimeToken());
//
// Time. A tween's clock starts when it is created: the delay runs first, then the loops. Every
// frame adds that frame's time (game time, or real time after SetUpdate(true)) to the clock and the
// value is set for the new clock, so no time is lost between loops or steps of a sequence. A tween
// created during a frame before the tweens were advanced is first advanced in the next frame
// (Time::FrameCount() tells frames apart, as for step sequences).
//
// Handles. The factories return a std::shared_ptr; keep it (or a weak_ptr) to kill or complete the
// tween later. A killed tween is inert: it never calls its setter or callbacks again, and calls on it
// do nothing. A tween bound to a lifetime token (SetLink) dies silently, with no callbacks, as soon
// as the token has expired, so a setter never touches an element that was destroyed.
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Ease.h"

namespace pelloria {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // odd loops play back from the end to the start
    Incremental,  // every loop continues from where the previous one ended
};

// What tweens can be found and killed by: any integer, or an address (a component's own `this`).
struct TweenId {
    template <std::integral I>
    constexpr TweenId(I v) : value(static_cast<std::intptr_t>(v)) {}
    TweenId(const void* p) : value(reinterpret_cast<std::intptr_t>(p)) {}
    std::intptr_t value;
    friend bool operator==(TweenId, TweenId) = default;
};

template <class T>
concept TweenValue = std::copyable<T> && requires(T a, T b, float f) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a * f } -> std::convertible_to<T>;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Drives the value from what `getter` returns when the tween starts (after its delay) to `end`.
    template <TweenValue T>
    static std::shared_ptr<Tween> To(std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(T)>> setter, T end,
                                     float duration);
    // Drives the value from `from` to `to`; nothing is read.
    template <TweenValue T>
    static std::shared_ptr<Tween> FromTo(std::type_identity_t<std::function<void(T)>> setter, T from, T to,
                                         float duration);
    // Sets the value to `from` at once and drives it back to the value it had (read now).
    template <TweenValue T>
    static std::shared_ptr<Tween> From(std::type_identity_t<std::function<T()>> getter,
                                       std::type_identity_t<std::function<void(T)>> setter, T from,
                                       float duration);
    // Runs `callback` once after `seconds`; kill it like any tween.
    static std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> callback);

    // Set-up, before the tween starts (changes after that are ignored where they would not make
    // sense, such as the loops of a tween inside a running sequence).
    Tween& SetEase(Ease e);
    // `count` plays (0 and 1 both mean once); any negative count loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetId(TweenId tweenId);
    Tween& SetTarget(const void* tweenTarget);
    // Dies silently once `lifetime` has expired (an expired or empty token kills it on its next update).
    Tween& SetLink(std::weak_ptr<void> lifetime);
    // true: advance by real time, whatever the game's time scale (interface tweens).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool isRelative = true);
    // Once, when the delay is over and the tween first plays (before the start value is read, so
    // it may set that value).
    Tween& OnStart(std::function<void()> callback);
    // After every change of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // When the last loop ends (also when completed by Complete or a completing kill).
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete, then the tween is gone. A tween that loops without end
    // ends as at the end of a loop played forward (its end value; Incremental: the current loop's).
    void Complete();

    // Neither killed nor completed (nor expired).
    bool IsActive() const;
    bool IsComplete() const { return completed; }
    // Whether the delay is over and it has begun to play.
    bool IsStarted() const { return started; }
    // Seconds of one loop; with `includeLoopsAndDelay`, the whole run (infinity without end).
    float Duration(bool includeLoopsAndDelay = true) const;
    // Seconds on the tween's clock, delay included.
    float Elapsed() const { return static_cast<float>(elapsed); }
    std::optional<TweenId> Id() const { return id; }
    const void* Target() const { return target; }
    bool IgnoresTimeScale() const { return ignoreTimeScale; }
    // Inside a sequence (then the sequence drives it, and its own id and time scale do not count).
    bool IsNested() const { return parent != nullptr; }

protected:
    Tween() = default;

    // Seconds of one loop.
    virtual double LoopDuration() const = 0;
    // First start, after OnStart: read start values, lock set-up.
    virtual void Startup() {}
    // Show the state `progress` (0..1, linear) through loop `loop`.
    virtual void Apply(int loop, double progress) = 0;
    // Back to the state before the first loop, without callbacks (a sequence restarting its loop).
    virtual void ShowStart() { Apply(0, 0.0); }
    // Kill nested tweens that match (sequences); returns how many.
    virtual int KillNested(const std::function<bool(const Tween&)>& /*match*/, bool /*complete*/) { return 0; }

    bool IsForwardLoop(int loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }
    bool Expired() const { return hasLink && link.expired(); }
    void LogRejected(const char* what) const;

    Ease ease = defaultEase;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool startupDone = false;

private:
    friend class Sequence;
    friend class TweenManager;

    // Moves the clock to `time` (delay included) and shows that state; false once killed.
    bool Goto(double time);
    void Advance(double dt);
    // Back before the start, keeping start values and OnStart done (restarting sequence loops).
    void Rewind();
    bool EnsureStarted();
    void FinishCallbacks();
    int Loops() const;

    double elapsed = 0.0;
    float delay = 0.0f;
    int loops = 1;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool completing = false;  // OnUpdate/OnComplete of the end state are running
    bool ignoreTimeScale = false;
    bool hasLink = false;
    std::int64_t createdFrame = 0;
    std::optional<TweenId> id;
    const void* target = nullptr;
    std::weak_ptr<void> link;
    Sequence* parent = nullptr;
    std::function<void()> onStart, onUpdate, onComplete;
};

namespace detail {

// Runs OnComplete after a wait and shows nothing.
class IntervalTween final : public Tween {
public:
    explicit IntervalTween(float seconds) : duration(seconds > 0.0f ? seconds : 0.0f) {}

protected:
    double LoopDuration() const override { return duration; }
    void Apply(int, double) override {}

private:
    double duration;
};

template <TweenValue T>
class PropertyTween final : public Tween {
public:
    PropertyTween(std::function<T()> g, std::function<void(T)> s, std::optional<T> from, T to, float seconds)
        : getter(std::move(g)), setter(std::move(s)), start(from.value_or(to)), hasFrom(from.has_value()),
          end(to), duration(seconds > 0.0f ? seconds : 0.0f) {}

protected:
    double LoopDuration() const override { return duration; }
    void Startup() override {
        if (!hasFrom && getter) start = getter();
        change = relative ? end : T(end - start);
    }
    void Apply(int loop, double progress) override {
        if (!setter) return;
        const float p = static_cast<float>(IsForwardLoop(loop) ? progress : 1.0 - progress);
        T base = start;
        if (loopType == LoopType::Incremental) base = T(start + change * static_cast<float>(loop));
        setter(T(base + change * Evaluate(ease, p)));
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start;
    bool hasFrom;
    T end;
    T change{};
    double duration;
};

void RegisterTween(const std::shared_ptr<Tween>& tween);

}  // namespace detail

template <TweenValue T>
std::shared_ptr<Tween> Tween::To(std::type_identity_t<std::function<T()>> getter,
                                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto t = std::make_shared<detail::PropertyTween<T>>(std::move(getter), std::move(setter), std::nullopt, end,
                                                         duration);
    detail::RegisterTween(t);
    return t;
}

template <TweenValue T>
std::shared_ptr<Tween> Tween::FromTo(std::type_identity_t<std::function<void(T)>> setter, T from, T to,
                                     float duration) {
    auto t = std::make_shared<detail::PropertyTween<T>>(nullptr, std::move(setter), from, to, duration);
    detail::RegisterTween(t);
    return t;
}

template <TweenValue T>
std::shared_ptr<Tween> Tween::From(std::type_identity_t<std::function<T()>> getter,
                                   std::type_identity_t<std::function<void(T)>> setter, T from, float duration) {
    const T current = getter ? getter() : from;
    if (setter) setter(from);
    return FromTo<T>(std::move(setter), from, current, duration);
}

}  // namespace pelloria
