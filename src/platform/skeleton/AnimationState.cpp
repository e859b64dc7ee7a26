/*
 * Plays animations on numbered tracks, with cross-fades and queued followers, and writes the mixed
 * result to a skeleton. Each track owns its current entry, which owns the queue behind it through
 * `next` and the entries it is fading from through `mixingFrom`. Update moves the clocks, starts
 * due followers, drops finished fades and then reports completions. Apply changes no clocks: it
 * layers the tracks from the lowest index up and sets the bones and attachments. Entries taken out
 * of play are parked in `retired` and freed by the next Update.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace pelloria {

namespace {

// A replaced entry keeps fading out while the new one fades in; an endless stream of changes
// within one fade would otherwise grow the chain without bound.
constexpr size_t kMaxMixChain = 8;

BonePose Blend(const BonePose& from, const BonePose& to, float w) {
    BonePose p;
    p.x = from.x + (to.x - from.x) * w;
    p.y = from.y + (to.y - from.y) * w;
    // The remainder picks the shorter way round. From 350 to 10 degrees the difference is -340,
    // which becomes 20, so half weight gives 360 and not 180.
    p.rotation = from.rotation + std::remainder(to.rotation - from.rotation, 360.0f) * w;
    p.scaleX = from.scaleX + (to.scaleX - from.scaleX) * w;
    p.scaleY = from.scaleY + (to.scaleY - from.scaleY) * w;
    return p;
}

size_t ChainLength(const TrackEntry* e) {
    size_t n = 0;
    for (; e; e = e->MixingFrom()) ++n;
    return n;
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const float duration = animation->Duration();
    // A zero length would make fmod return NaN. For a duration of 2 and a time of 5, a looping
    // entry is at 1 and any other stays at 2.
    if (duration <= 0) return 0;
    if (loop) return std::fmod(time, duration);
    return std::min(time, duration);
}

float TrackEntry::MixWeight() const {
    // An entry with nothing to fade from has full weight. The duration test also prevents a
    // division by zero.
    if (!mixingFrom || mixDuration <= 0) return 1;
    return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    // It has no timelines and a duration of 0, so playing it leaves the pose of the tracks below
    // unchanged.
    emptyAnimation.name = "<empty>";
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    // Only a pointer is kept. Animations found by name belong to the skeleton data held here, but
    // one passed by reference must outlive the entry.
    entry->animation = &animation;
    entry->trackIndex = track;
    entry->loop = loop;
    entry->mixDuration = defaultMix;
    return entry;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
    // Callers and completion listeners may still hold the raw pointer, so the entry is not deleted
    // on the spot.
    if (entry) retired.push_back(std::move(entry));
}

TrackEntry* AnimationState::Start(int track, std::unique_ptr<TrackEntry> entry) {
    if (track < 0) return nullptr;
    // Tracks are created on demand. The resize must come before `slot` is taken, as it can move
    // the vector's storage.
    if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(static_cast<size_t>(track) + 1);
    std::unique_ptr<TrackEntry>& slot = tracks[static_cast<size_t>(track)];
    if (slot) {
        Retire(std::move(slot->next));  // what was queued behind the replaced entry is dropped
        entry->mixingFrom = std::move(slot);
        // Cut the oldest fades off a runaway chain.
        TrackEntry* e = entry.get();
        // `depth` counts the entries kept, the new one being 1. At the eighth entry whatever it
        // fades from is retired, and since ownership is nested, the whole rest of the chain goes
        // with it.
        for (size_t depth = 1; e->mixingFrom; ++depth, e = e->mixingFrom.get()) {
            if (depth >= kMaxMixChain) {
                Retire(std::move(e->mixingFrom));
                break;
            }
        }
    }
    slot = std::move(entry);
    return slot.get();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    const Animation* animation = data->FindAnimation(animationName);
    if (!animation) {
        Log::WarningOnce(data->Name() + ": no animation named \"" + std::string(animationName) + "\"");
        return nullptr;
    }
    return SetAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    return Start(track, NewEntry(track, animation, loop));
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    const Animation* animation = data->FindAnimation(animationName);
    if (!animation) {
        Log::WarningOnce(data->Name() + ": no animation named \"" + std::string(animationName) + "\"");
        return nullptr;
    }
    TrackEntry* last = GetCurrent(track);
    // On an empty track there is nothing to wait for, so the delay is ignored and the animation
    // starts at once.
    if (!last) return SetAnimation(track, *animation, loop);
    while (last->next) last = last->next.get();
    auto entry = NewEntry(track, *animation, loop);
    // A positive delay counts from the start of the entry before it; zero or less counts from the
    // end of that entry's first pass. After an animation of 2 seconds, -0.5 starts at 1.5, and -3
    // is held at 0.
    entry->delay = delay > 0 ? delay : std::max(0.0f, last->animation->Duration() + delay);
    last->next = std::move(entry);
    return last->next.get();
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = NewEntry(track, emptyAnimation, false);
    // Marks the entry so that it reports no completion and Update can remove it once its fade is
    // over.
    entry->empty = true;
    entry->mixDuration = mixDuration;
    return Start(track, std::move(entry));
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
    // Ends the track at once, without a fade, and takes its queue and fading entries along. The
    // slot itself stays, so other track numbers do not shift.
    Retire(std::move(tracks[static_cast<size_t>(track)]));
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(track)].get();
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    return const_cast<AnimationState*>(this)->GetCurrent(track);
}

void AnimationState::Advance(TrackEntry& entry, float delta, bool isCurrent) {
    entry.time += delta;
    entry.mixTime += delta;
    // Entries fading out keep playing and keep their own fades running, but only the current entry
    // reports completions.
    if (entry.mixingFrom) Advance(*entry.mixingFrom, delta, false);
    if (!isCurrent || entry.empty) return;
    const float duration = entry.animation->Duration();
    int reached = 0;
    // Counts the finished passes: a duration of 1 and a time of 2.5 give 2. The cap keeps the
    // value within the range of an int.
    if (entry.loop && duration > 0) reached = static_cast<int>(std::min(entry.time / duration, 1e9f));
    else if (entry.time >= duration) reached = 1;
    // One long step that finishes several loops reports once, since the count jumps straight to
    // the new value.
    if (reached > entry.completions) {
        entry.completions = reached;
        completed.push_back(&entry);
    }
}

void AnimationState::PruneMixes(TrackEntry& entry) {
    for (TrackEntry* e = &entry; e->mixingFrom; e = e->mixingFrom.get()) {
        // The walk starts at the newest entry. Once its fade is complete, nothing beneath it shows
        // any more, so the rest of the chain is dropped in one go.
        if (e->mixTime >= e->mixDuration) {
            Retire(std::move(e->mixingFrom));
            return;
        }
    }
}

void AnimationState::Update(float deltaSeconds) {
    // A nested call would clear `retired` and could free entries that the listener loop below is
    // still going through.
    if (updating) {
        Log::WarningOnce("AnimationState::Update called from inside its own completion listener; ignored");
        return;
    }
    updating = true;
    retired.clear();
    const float delta = deltaSeconds * timeScale;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i]) continue;
        Advance(*tracks[i], delta, true);
        TrackEntry& current = *tracks[i];
        if (current.next && current.time >= current.next->delay) {
            // The follower is detached before it takes over the current entry as its fade source;
            // otherwise the two would own each other. `current` stays usable because only the
            // pointer moves, not the entry.
            std::unique_ptr<TrackEntry> following = std::move(current.next);
            // The overshoot is carried over to keep timing independent of the frame rate: at time
            // 2.1 with a delay of 2.0, the follower begins at 0.1 in both its animation and its
            // fade.
            following->time = following->mixTime = current.time - following->delay;
            following->mixingFrom = std::move(tracks[i]);
            tracks[i] = std::move(following);
        }
        PruneMixes(*tracks[i]);
        // When the fade to the empty animation is over and nothing is queued, the track becomes
        // vacant and GetCurrent returns null.
        if (tracks[i]->empty && !tracks[i]->mixingFrom && !tracks[i]->next) Retire(std::move(tracks[i]));
    }
    // Listeners may start, replace or clear entries; replaced ones stay alive in `retired` until the
    // next update, so the pointers in this list stay valid while we go through it.
    std::vector<TrackEntry*> done;
    done.swap(completed);
    for (TrackEntry* entry : done) {
        if (onComplete) onComplete(*entry);
    }
    updating = false;
}

void AnimationState::ComputePose(const TrackEntry& entry, const std::vector<BonePose>& below, size_t depth) {
    // The result is left in `scratch[depth]`, and the fade source uses the next buffer. Apply
    // sizes `scratch` beforehand because growing it during the recursion would invalidate this
    // reference.
    std::vector<BonePose>& out = scratch[depth];
    const float w = entry.MixWeight();
    if (entry.mixingFrom && w < 1) {
        ComputePose(*entry.mixingFrom, below, depth + 1);
        const std::vector<BonePose>& from = scratch[depth + 1];
        out = below;
        // Keyed values start from the base pose, so they override lower tracks and do not add to
        // them. With a base rotation of 10, a lower track at 30 and a key of 5, the result is 15.
        entry.animation->ApplyBones(entry.AnimationTime(), basePose, out);
        for (size_t i = 0; i < out.size(); ++i) out[i] = Blend(from[i], out[i], w);
    } else {
        out = below;
        entry.animation->ApplyBones(entry.AnimationTime(), basePose, out);
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.ResetAppliedPose();
    std::vector<Bone>& bones = skeleton.Bones();
    basePose.resize(bones.size());
    // The base is read afresh from Pose() on each call and the outcome goes out through
    // SetAppliedPose, so offsets do not build up from frame to frame.
    for (size_t i = 0; i < bones.size(); ++i) basePose[i] = bones[i].Pose();
    trackPose = basePose;
    size_t depth = 0;
    for (const auto& t : tracks) depth = std::max(depth, ChainLength(t.get()));
    // A chain of n entries uses at most the buffers 0 to n - 1, and the extra one means
    // `scratch[0]` is present in any case.
    if (scratch.size() < depth + 1) scratch.resize(depth + 1);
    for (const auto& t : tracks) {
        // An empty entry that is still fading must be computed, since it is what leads the old
        // animation back to the pose of the tracks below.
        if (!t || (t->empty && !t->mixingFrom)) continue;
        ComputePose(*t, trackPose, 0);
        // The finished pose becomes the `below` of the next track. Swapping avoids a copy, and the
        // old content left in `scratch[0]` is overwritten before it is used.
        trackPose.swap(scratch[0]);
        // Attachments come from the current entry alone and switch at once, as names cannot be
        // blended. Tracks run in ascending order, so a higher track's choice for the same slot is
        // set last.
        for (const AttachmentTimeline& timeline : t->animation->attachmentTimelines) {
            const int key = timeline.KeyAt(t->AnimationTime());
            // Before its first key a timeline leaves the slot as it is, whereas a key without a
            // name passes an empty optional.
            if (key < 0) continue;
            const auto& name = timeline.names[static_cast<size_t>(key)];
            skeleton.SetAttachment(timeline.slot, name ? std::optional<std::string_view>(*name) : std::nullopt);
        }
    }
    for (size_t i = 0; i < bones.size(); ++i) bones[i].SetAppliedPose(trackPose[i]);
}

}  // namespace pelloria
