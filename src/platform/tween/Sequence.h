#pragma once
// A timeline of tweens and callbacks played as one tween: it has its own delay, loops, id, target,
// link and callbacks, and the manager advances only the sequence. Built before it starts:
//
//     auto s = Sequence::Create();
//     s->Append(fadeOut).Append(fadeIn).InsertCallback(0.0f, [] { ... });
//
// Tweens put into a sequence leave the manager; they must not have started yet. A nested tween that
// loops without end plays once. Callbacks run when the sequence's playhead passes their time going
// forward (again on every loop). Overlapping tweens on one value: the one placed later wins.
// Incremental loops of a sequence play as Restart. The sequence's ease (Linear unless set) bends
// its playhead.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace pelloria {

class Sequence final : public Tween {
public:
    // A new, empty sequence, already playing (it starts on the next frame, as any tween).
    static std::shared_ptr<Sequence> Create();

    // At the end of the timeline.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the same time as the tween appended, joined or inserted last (0 when there is none).
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At `time` seconds from the start of the sequence; the timeline grows to hold it.
    Sequence& Insert(float time, std::shared_ptr<Tween> tween);
    // The same for a tween reached through its set-up chain:
    // `s->Append(Tween::To<float>(...)->SetEase(Ease::OutBack))`.
    Sequence& Append(Tween& tween) { return Append(tween.weak_from_this().lock()); }
    Sequence& Join(Tween& tween) { return Join(tween.weak_from_this().lock()); }
    Sequence& Insert(float time, Tween& tween) { return Insert(time, tween.weak_from_this().lock()); }
    // Lengthens the timeline by `seconds`.
    Sequence& AppendInterval(float seconds);
    // A callback at the end of the timeline so far.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Use Create: a sequence made directly is not advanced by the manager.
    Sequence();

protected:
    double LoopDuration() const override { return duration; }
    void Startup() override;
    void Apply(int loop, double progress) override;
    void ShowStart() override;
    int KillNested(const std::function<bool(const Tween&)>& match, bool complete) override;

private:
    struct Item {
        double time = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool passed = false;  // callback: the playhead is past it
    };

    bool CanAdd(const std::shared_ptr<Tween>& tween, const char* what) const;
    void Place(double time, std::shared_ptr<Tween> tween);
    // Moves every item to the sequence time `time`; false once the sequence was killed.
    bool Seek(double time);
    void ResetItems();

    std::vector<Item> items;
    double duration = 0.0;
    double lastPlaced = 0.0;
    int currentLoop = -1;
};

}  // namespace pelloria
