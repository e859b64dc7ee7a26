#pragma once
// Tracks of animations applied to a skeleton, with cross-fading between an entry and the one it
// replaced. Track 0 is applied first; higher tracks override the bones they key.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"

namespace pelloria {

class Skeleton;

class TrackEntry {
public:
    const Animation& GetAnimation() const { return *animation; }
    // True for the entries of SetEmptyAnimation(s): they key nothing and fade the track out.
    bool IsEmpty() const { return empty; }
    int TrackIndex() const { return trackIndex; }
    bool Loop() const { return loop; }

    // Seconds since the entry started.
    float Time() const { return time; }
    // Time within the animation (wrapped when looping, held at the end otherwise).
    float AnimationTime() const;

    // How long the entry fades in over the one it replaced; may be set right after it was made.
    float MixDuration() const { return mixDuration; }
    void SetMixDuration(float seconds) { mixDuration = seconds; }
    float MixTime() const { return mixTime; }
    // Weight of this entry against the one it replaced (1 when the fade is over or there is none).
    float MixWeight() const;
    // The entry this one fades in over, or null.
    const TrackEntry* MixingFrom() const { return mixingFrom.get(); }

    // A non-looping entry is complete once it reached its end, a looping one after its first loop.
    bool IsComplete() const { return time >= animation->Duration(); }

    // For entries queued with AddAnimation: seconds after the previous entry started.
    float Delay() const { return delay; }

private:
    friend class AnimationState;
    const Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    bool empty = false;
    float time = 0, mixDuration = 0, mixTime = 0, delay = 0;
    int completions = 0;  // completion notifications raised so far
    std::unique_ptr<TrackEntry> mixingFrom;
    std::unique_ptr<TrackEntry> next;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> skeletonData);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Entry pointers stay valid until the Update after the entry left its track (replaced and
    // faded out, or cleared), so callers may keep the one they were given for the frame.

    // Replaces what the track plays; the new entry fades in over the old one for its mix duration
    // (default: DefaultMix()). Null (warned) when there is no such animation.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues an animation to follow the track's last entry `delay` seconds after that one started;
    // a delay of 0 or less counts from that entry's end (0 = when it ends). Plays at once on an
    // idle track.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    // Fades the track out to the figure's own pose over `mixDuration`, then leaves it empty.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();

    // Null when the track plays nothing.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks.size()); }

    float DefaultMix() const { return defaultMix; }
    void SetDefaultMix(float seconds) { defaultMix = seconds; }
    float timeScale = 1;

    // Called when an entry completes (a looping one at the end of each loop; at most once per entry
    // and update). Raised after all tracks were advanced, so the listener may set animations on any
    // track; it must not call Update.
    using CompleteListener = std::function<void(TrackEntry&)>;
    void SetCompleteListener(CompleteListener listener) { onComplete = std::move(listener); }

    void Update(float deltaSeconds);
    // Poses the skeleton's bones (from their own pose) and sets keyed attachments; call
    // Skeleton::UpdateWorldTransform afterwards.
    void Apply(Skeleton& skeleton);

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::unique_ptr<TrackEntry>> tracks;
    std::vector<std::unique_ptr<TrackEntry>> retired;
    std::vector<TrackEntry*> completed;
    std::vector<std::vector<BonePose>> scratch;
    std::vector<BonePose> basePose, trackPose;
    Animation emptyAnimation;
    CompleteListener onComplete;
    float defaultMix = 0;
    bool updating = false;

    std::unique_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop);
    TrackEntry* Start(int track, std::unique_ptr<TrackEntry> entry);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void Advance(TrackEntry& entry, float delta, bool isCurrent);
    void PruneMixes(TrackEntry& entry);
    void ComputePose(const TrackEntry& entry, const std::vector<BonePose>& below, size_t depth);
};

}  // namespace pelloria
