#pragma once
// Frame time of the game. The frame loop calls BeginFrame once at the top of every frame with the
// real time that passed; everything else reads the values. Game time is real time times the time
// scale (0 pauses the game; interface tweens and real-time waits keep going).
#include <cstdint>

namespace pelloria {

class Time {
public:
    // Length of one fixed step (the spin-wheel offer clock and other fixed-step callbacks).
    static constexpr float fixedDeltaTime = 0.02f;
    // A frame longer than this (a stall, a breakpoint) counts as this much game time, so the game
    // does not leap and the fixed steps do not pile up.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Starts a new frame: real seconds since the previous frame (negative counts as 0).
    static void BeginFrame(float unscaledDt);
    // True once for every fixed step the game time of the frames so far holds:
    // `while (Time::NextFixedStep()) { ... }`.
    static bool NextFixedStep();

    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static double GameTime() { return gameTime; }
    static double UnscaledTime() { return unscaledTime; }
    static float TimeScale() { return timeScale; }
    // Takes effect from the next BeginFrame. Negative counts as 0.
    static void SetTimeScale(float scale);
    // Number of BeginFrame calls so far; frame 0 is "before the first frame".
    static std::int64_t FrameCount() { return frameCount; }

    // Back to the state before the first frame (tests).
    static void Reset();

private:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double gameTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float timeScale = 1.0f;
    static inline std::int64_t frameCount = 0;
    static inline double fixedAccumulator = 0.0;
};

}  // namespace pelloria
