#pragma once
// An instance of a skeletal figure: bones with world transforms, slots with what they show, the
// current skin and the whole figure's scale (x −1 mirrors it).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/skeleton/SkeletonData.h"

namespace pelloria {

class Skeleton;

class Bone {
public:
    const BoneData& Data() const { return *data; }
    const std::string& Name() const { return data->name; }
    Bone* Parent() const { return parent; }

    // The bone's own pose on this instance; animations move the bone relative to it. Starts as the
    // setup pose; the game may change it (the size levels scale bones) and it stays until
    // SetToSetupPose.
    const BonePose& Pose() const { return base; }
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetScale(float scaleX, float scaleY);
    void SetToSetupPose();

    // The pose last shown: Pose() plus what the animation state applied.
    const BonePose& AppliedPose() const { return applied; }
    void SetAppliedPose(const BonePose& pose) { applied = pose; }

    // World transform, valid after Skeleton::UpdateWorldTransform: world = [a b; c d] · local + (worldX, worldY).
    float A() const { return a; }
    float B() const { return b; }
    float C() const { return c; }
    float D() const { return d; }
    float WorldX() const { return worldX; }
    float WorldY() const { return worldY; }
    glm::vec2 LocalToWorld(glm::vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }

private:
    friend class Skeleton;
    const BoneData* data = nullptr;
    Bone* parent = nullptr;
    BonePose base, applied;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

class Slot {
public:
    const SlotData& Data() const { return *data; }
    const std::string& Name() const { return data->name; }
    int Index() const { return data->index; }
    Bone& GetBone() const { return *bone; }
    // Null when the slot shows nothing.
    const RegionAttachment* Attachment() const { return attachment; }
    void SetAttachment(const RegionAttachment* a) { attachment = a; }
    glm::vec4 color{1, 1, 1, 1};

private:
    friend class Skeleton;
    const SlotData* data = nullptr;
    Bone* bone = nullptr;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> skeletonData);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }

    std::vector<Bone>& Bones() { return bones; }
    const std::vector<Bone>& Bones() const { return bones; }
    // In draw order, back to front.
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    // Sets the scale of a bone's own pose; false when there is no such bone.
    bool SetBoneScale(std::string_view boneName, float scaleX, float scaleY);

    // An attachment by slot and name: the current skin first, then the first skin that has it.
    const RegionAttachment* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    const RegionAttachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // No name clears the slot. False (slot unchanged, warned) when the slot or attachment is missing.
    bool SetAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName);
    bool SetAttachment(int slotIndex, std::optional<std::string_view> attachmentName);
    // Every slot shows nothing.
    void ClearSlots();

    // Null means no skin. Setting a skin shows its setup attachments and swaps same-named ones (see
    // docs/skeleton-format.md); setting the current skin again does nothing.
    const Skin* GetSkin() const { return skin; }
    void SetSkin(const Skin* newSkin);
    bool SetSkin(std::string_view skinName);  // false (skin unchanged) when there is no such skin

    // The whole figure's scale and position; scaleX −1 mirrors it.
    float scaleX = 1, scaleY = 1, x = 0, y = 0;
    glm::vec4 color{1, 1, 1, 1};

    // Bones back to their own pose (what the animation state starts from each frame).
    void ResetAppliedPose();
    void UpdateWorldTransform();
    // Bones, slot attachments and colours back to the setup data (skin kept).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    const Skin* skin = nullptr;
};

}  // namespace pelloria
