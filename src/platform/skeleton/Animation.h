#pragma once
// Keyframed animation of a skeleton: bone rotate/translate/scale timelines and slot attachment
// timelines. Values are relative to each bone's pose on the instance (see docs/skeleton-format.md).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace pelloria {

// How a value goes from one key to the next.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Fraction of the value change reached at fraction `t` (0..1) of the time between two keys.
    float Apply(float t) const;
};

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<float> times;
    std::vector<glm::vec2> values;  // rotate keeps its angle in x
    std::vector<Curve> curves;      // curve from key i to key i + 1

    glm::vec2 Sample(float time) const;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;

    // Index of the key in force at `time`, -1 before the first key.
    int KeyAt(float time) const;
};

class Animation {
public:
    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
    const std::vector<BoneTimeline>& BoneTimelines() const { return boneTimelines; }
    const std::vector<AttachmentTimeline>& AttachmentTimelines() const { return attachmentTimelines; }

    // A new animation of the same length holding only the bone timelines of `source` that `keep`
    // accepts (no attachment timelines): a layer of it moves only what it keeps.
    static Animation BoneSubset(const Animation& source, std::string name,
                                const std::function<bool(const BoneTimeline&)>& keep);

    // Writes the keyed values at `time` into `pose`, relative to `base` (both indexed by bone).
    void ApplyBones(float time, const std::vector<BonePose>& base, std::vector<BonePose>& pose) const;

private:
    friend class SkeletonJson;
    friend class AnimationState;
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
};

}  // namespace pelloria
