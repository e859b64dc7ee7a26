#pragma once
// Setup data of a skeletal figure: bones, slots in draw order, skins of region attachments and
// animations. Loaded once from JSON (docs/skeleton-format.md) and shared read-only by every
// instance of the figure.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/skeleton/Animation.h"

namespace pelloria {

// A 2D affine transform: p' = [a b; c d] · p + (x, y).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;  // identity when the transform is singular
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // -1 only for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
    Affine2 setupWorld;  // world transform of the setup pose, the skeleton unscaled at the origin
};

// A slot whose picture bends towards a second bone further down the figure, as a skirt follows
// the legs while its waistband stays on the hips. Points above `from` (setup-pose y) follow the
// slot's bone, points below `to` the blend bone, and points between a linear mix of the two.
struct SlotBlend {
    int bone = 0;
    float from = 0, to = 0;
    Affine2 toBlendBone;  // slot-bone space to blend-bone space, in the setup pose
    Affine2 toSetup;      // slot-bone space to skeleton space, in the setup pose

    // The blend bone's share of a point of slot-bone space.
    float WeightAt(glm::vec2 local) const;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::optional<std::string> attachmentName;  // setup attachment
    glm::vec4 color{1, 1, 1, 1};
    std::optional<SlotBlend> blend;
};

// A rectangle of an atlas image placed in its slot's bone space.
struct RegionAttachment {
    std::string name;
    std::string region;  // atlas region drawn; the attachment name unless the rig says otherwise
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // The corners of the untrimmed image in bone space: top-left, top-right, bottom-right,
    // bottom-left (image top is +y).
    std::array<glm::vec2, 4> corners{};

    void UpdateCorners();
};

class Skin {
public:
    struct Entry {
        int slotIndex = 0;
        RegionAttachment attachment;
    };

    explicit Skin(std::string skinName, size_t slotCount) : name(std::move(skinName)), bySlot(slotCount) {}

    const std::string& Name() const { return name; }
    // Null when this skin has no attachment of that name in that slot.
    const RegionAttachment* Find(int slotIndex, std::string_view attachmentName) const;
    // Every attachment of the skin, in file order.
    const std::vector<Entry>& Entries() const { return entries; }

private:
    friend class SkeletonJson;
    std::string name;
    std::vector<Entry> entries;
    std::vector<std::map<std::string, size_t, std::less<>>> bySlot;
};

class SkeletonData {
public:
    // Loads and checks a skeleton file. On failure logs and returns null; `error` (when given)
    // receives the message, which names the file, where in it and the cause.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path, std::string* error = nullptr);
    // The same from JSON text; `sourceName` names the text in messages.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view sourceName,
                                                     std::string* error = nullptr);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Atlases() const { return atlases; }
    const std::vector<BoneData>& Bones() const { return bones; }
    const std::vector<SlotData>& Slots() const { return slots; }
    const std::vector<std::unique_ptr<Skin>>& Skins() const { return skins; }
    const std::vector<std::unique_ptr<Animation>>& Animations() const { return animations; }

    // -1 / null when there is none of that name.
    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animationName) const;

    // The look-up rule of the format: the preferred skin first (may be null), then the first skin in
    // file order that has the attachment. Null when no skin has it.
    const RegionAttachment* FindAttachment(int slotIndex, std::string_view attachmentName,
                                           const Skin* preferred) const;

private:
    friend class SkeletonJson;
    std::string name;
    std::vector<std::string> atlases;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<Animation>> animations;
    std::map<std::string, int, std::less<>> boneIndex, slotIndex, skinIndex, animationIndex;
};

}  // namespace pelloria
