/*
 * Evaluates skeletal animation at a given time. ApplyBones samples each bone timeline, where
 * Sample finds the surrounding keys and a Curve shapes the blend between them, and combines the
 * result with the base pose. Key times must be in ascending order, since the lookups are binary
 * searches.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

namespace pelloria {

namespace {

// One coordinate of a cubic Bezier whose end points are fixed at 0 and 1. With c1 = 0, c2 = 1 and
// s = 0.5 it gives 0.375 + 0.125 = 0.5.
float BezierAxis(float s, float c1, float c2) {
    const float u = 1 - s;
    return 3 * u * u * s * c1 + 3 * u * s * s * c2 + s * s * s;
}

}  // namespace

float Curve::Apply(float t) const {
    switch (type) {
    case Type::Linear:
        return t;
    case Type::Stepped:
        return t >= 1 ? 1.0f : 0.0f;
    case Type::Bezier: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        // x(s) rises monotonically for control points inside 0..1 (the loader checks that), so
        // bisection finds the curve parameter for this time fraction.
        float lo = 0, hi = 1, s = t;
        // Each pass halves the interval, so 24 passes narrow it to about 2^-24, close to the
        // precision of a float.
        for (int i = 0; i < 24; ++i) {
            s = (lo + hi) * 0.5f;
            if (BezierAxis(s, cx1, cx2) < t) lo = s;
            else hi = s;
        }
        return BezierAxis((lo + hi) * 0.5f, cy1, cy2);
    }
    }
    return t;
}

glm::vec2 BoneTimeline::Sample(float time) const {
    // The neutral value for how ApplyBones combines it: scale is multiplied, the others are added.
    if (times.empty()) return property == Property::Scale ? glm::vec2(1, 1) : glm::vec2(0, 0);
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    // The checks above leave a time strictly between the first and last key, so i + 1 is in range.
    // For keys at 0, 1 and 3 and time 2, i is 1 and the fraction is 0.5. curves[i] belongs to the
    // interval that starts at key i.
    const size_t i = static_cast<size_t>(next - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    const float fraction = span > 0 ? (time - times[i]) / span : 1.0f;
    const float c = curves[i].Apply(fraction);
    return values[i] + (values[i + 1] - values[i]) * c;
}

// Gives the last key at or before `time`, or -1 before the first key or without keys. With keys at
// 0.5 and 1, time 0.2 gives -1 and 0.5 gives 0.
int AttachmentTimeline::KeyAt(float time) const {
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(next - times.begin()) - 1;
}

Animation Animation::BoneSubset(const Animation& source, std::string name,
                                const std::function<bool(const BoneTimeline&)>& keep) {
    Animation out;
    out.name = std::move(name);
    // The full duration is kept even if few or no timelines are, so the subset stays in step with
    // its source.
    out.duration = source.duration;
    for (const BoneTimeline& timeline : source.boneTimelines)
        if (keep(timeline)) out.boneTimelines.push_back(timeline);
    return out;
}

// Values are combined with `base`, not with what `pose` holds, so applying again does not
// accumulate. Properties without a timeline keep their value in `pose`. Both vectors must cover
// every bone index used.
void Animation::ApplyBones(float time, const std::vector<BonePose>& base, std::vector<BonePose>& pose) const {
    for (const BoneTimeline& timeline : boneTimelines) {
        const glm::vec2 v = timeline.Sample(time);
        const BonePose& b = base[static_cast<size_t>(timeline.bone)];
        BonePose& p = pose[static_cast<size_t>(timeline.bone)];
        switch (timeline.property) {
        case BoneTimeline::Property::Rotate:
            p.rotation = b.rotation + v.x;
            break;
        case BoneTimeline::Property::Translate:
            p.x = b.x + v.x;
            p.y = b.y + v.y;
            break;
        case BoneTimeline::Property::Scale:
            p.scaleX = b.scaleX * v.x;
            p.scaleY = b.scaleY * v.y;
            break;
        }
    }
}

}  // namespace pelloria
