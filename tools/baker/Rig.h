#pragma once
// The character rig as the baker sees it: bones with setup transforms, slots, and a small evaluator
// of bone animations used by the preview (the game uses the skeleton runtime instead).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pelloria::baker {

// 2D affine transform: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Local(double x, double y, double rotationDeg, double sx, double sy);
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + b * y + tx;
        oy = c * x + d * y + ty;
    }
};

struct Bone {
    std::string name;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BonePose {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A slot bent towards a second bone between two setup heights (docs/skeleton-format.md).
struct SlotBlend {
    std::string bone;
    double from = 0, to = 0;
};

struct Rig {
    std::vector<Bone> bones;
    std::vector<std::pair<std::string, std::string>> slots;  // slot name, bone name, in draw order
    std::vector<std::optional<SlotBlend>> blends;             // by slot index
    nlohmann::ordered_json document;                          // the whole rig text

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    // World transforms of the setup pose, or of the pose an animation gives at `time`.
    std::vector<Affine> WorldTransforms(const std::vector<BonePose>& pose) const;
    std::vector<BonePose> SetupPose() const;
    // Applies the bone timelines of `animation` at `time` to `pose`; false when there is no such
    // animation.
    bool ApplyAnimation(const std::string& animation, double time, std::vector<BonePose>& pose) const;
};

// Parses the bones and slots of a rig document; errors name the file and the JSON path.
std::optional<Rig> ParseRig(const nlohmann::ordered_json& doc, const std::string& fileName);

}  // namespace pelloria::baker
