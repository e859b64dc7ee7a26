#pragma once
// Advances every playing tween once per frame (after the step sequences). Tweens may be created,
// killed and completed from any callback, also during the update: new tweens join after the
// update and are first advanced in the next frame; killed ones are never touched again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace pelloria {

class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The factories (Tween::To, Sequence::Create, ...) call this; a tween is added once.
    void Add(std::shared_ptr<Tween> tween);
    // `dt` is game time, `unscaledDt` real time (for tweens with SetUpdate(true)).
    void Tick(float dt, float unscaledDt);

    // Kill the matching tweens, also those nested in sequences (the sequence plays on without them).
    // With `complete`, each first jumps to its end and runs OnComplete. Tweens created by those
    // callbacks are not killed. Return how many were killed.
    int KillById(TweenId id, bool complete = false);
    int KillByTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);

    // Playing top-level tweens (sequences count once).
    int ActiveCount() const;
    bool IsTweeningById(TweenId id) const;
    bool IsTweeningTarget(const void* target) const;

private:
    int KillMatching(const std::function<bool(const Tween&)>& match, bool complete);
    std::vector<std::shared_ptr<Tween>> Snapshot() const;

    std::vector<std::shared_ptr<Tween>> active;
    std::vector<std::shared_ptr<Tween>> pending;  // added during the update
    bool updating = false;
    std::int64_t lastTickFrame = 0;
};

}  // namespace pelloria
