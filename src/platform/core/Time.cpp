/*
 * Turns the real length of each frame into game time and whole fixed steps, which NextFixedStep
 * hands out one by one from the accumulator that BeginFrame fills.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace pelloria {

void Time::BeginFrame(float unscaledDt) {
    const float real = std::max(0.0f, unscaledDt);
    unscaledDeltaTime = real;
    // The cap comes before the scale: a 0.5 s stall at scale 2 gives about 0.667 s.
    deltaTime = std::min(real, maximumDeltaTime) * timeScale;
    unscaledTime += real;
    gameTime += deltaTime;
    fixedAccumulator += deltaTime;
    ++frameCount;
}

bool Time::NextFixedStep() {
    // A small tolerance so that 0.1 s of frames holds exactly five steps despite float rounding.
    constexpr double tolerance = 1e-6;
    if (fixedAccumulator + tolerance < fixedDeltaTime) return false;
    // The tolerance can grant a step slightly early; the clamp keeps the remainder from going
    // negative.
    fixedAccumulator = std::max(0.0, fixedAccumulator - fixedDeltaTime);
    return true;
}

void Time::SetTimeScale(float scale) { timeScale = std::max(0.0f, scale); }

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    gameTime = 0.0;
    unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    fixedAccumulator = 0.0;
}

}  // namespace pelloria
