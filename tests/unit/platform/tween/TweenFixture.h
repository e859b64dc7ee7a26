#pragma once
// A clean process-wide tween manager and frame clock for every tween test.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace pelloria {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // One frame of the game loop: time first, then the tweens.
    static void Frame(float dt) {
        Time::BeginFrame(dt);
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    }
    static void RunFrames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

private:
    static void Reset() {
        TweenManager::Instance().KillAll();
        TweenManager::Instance().Tick(0.0f, 0.0f);  // drops the killed ones
        Time::Reset();
    }
};

}  // namespace pelloria
