/*
 * Builds one posable figure from shared skeleton data and turns its bone poses into world
 * matrices. A bone keeps a base pose, written by the setters here, and an applied pose, which can
 * be changed without losing the base; the world pass reads only the applied one. So a change
 * reaches the world values at the next UpdateWorldTransform, not before. Slots point at
 * attachments that live in the data's skins, which the shared pointer keeps alive.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

#include "platform/core/Log.h"

namespace pelloria {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

BonePose SetupPose(const BoneData& d) { return {d.x, d.y, d.rotation, d.scaleX, d.scaleY}; }
}  // namespace

// Writes both poses, so the new position counts at the next UpdateWorldTransform even if
// ResetAppliedPose is not called first. It also overwrites an animated position applied earlier.
void Bone::SetPosition(float px, float py) {
    base.x = applied.x = px;
    base.y = applied.y = py;
}

void Bone::SetRotation(float degrees) { base.rotation = applied.rotation = degrees; }

void Bone::SetScale(float sx, float sy) {
    base.scaleX = applied.scaleX = sx;
    base.scaleY = applied.scaleY = sy;
}

void Bone::SetToSetupPose() { base = applied = SetupPose(*data); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    // The vector gets its final size before pointers into it are taken; growing it later would
    // leave the parent and slot bone pointers dangling.
    bones.resize(data->Bones().size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& d = data->Bones()[i];
        bones[i].data = &d;
        bones[i].parent = d.parent >= 0 ? &bones[static_cast<size_t>(d.parent)] : nullptr;
    }
    slots.resize(data->Slots().size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotData& d = data->Slots()[i];
        slots[i].data = &d;
        slots[i].bone = &bones[static_cast<size_t>(d.bone)];
    }
    // No skin is set yet, so setup attachments come from the first skin that has them.
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

bool Skeleton::SetBoneScale(std::string_view boneName, float sx, float sy) {
    Bone* bone = FindBone(boneName);
    if (!bone) return false;
    bone->SetScale(sx, sy);
    return true;
}

const RegionAttachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const {
    return GetAttachment(data->FindSlotIndex(slotName), attachmentName);
}

const RegionAttachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    if (slotIndex < 0) return nullptr;
    return data->FindAttachment(slotIndex, attachmentName, skin);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName) {
    const int i = data->FindSlotIndex(slotName);
    if (i < 0) {
        Log::WarningOnce(data->Name() + ": no slot named \"" + std::string(slotName) + "\"");
        return false;
    }
    return SetAttachment(i, attachmentName);
}

bool Skeleton::SetAttachment(int slotIndex, std::optional<std::string_view> attachmentName) {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots.size()) return false;
    Slot& slot = slots[static_cast<size_t>(slotIndex)];
    if (!attachmentName) {
        slot.attachment = nullptr;
        return true;
    }
    const RegionAttachment* a = GetAttachment(slotIndex, *attachmentName);
    if (!a) {
        Log::WarningOnce(data->Name() + ": slot \"" + slot.Name() + "\" has no attachment \"" +
                         std::string(*attachmentName) + "\"");
        return false;
    }
    slot.attachment = a;
    return true;
}

void Skeleton::ClearSlots() {
    for (Slot& slot : slots) slot.attachment = nullptr;
}

// Null only changes later lookups: the slots keep what they show.
void Skeleton::SetSkin(const Skin* newSkin) {
    if (newSkin == skin) return;
    if (newSkin) {
        for (Slot& slot : slots) {
            const RegionAttachment* shown = slot.attachment;
            // Comparing pointers, not just names, tells whether the old skin supplied what is
            // shown. An attachment that came from another skin is not swapped by name.
            if (shown && skin && skin->Find(slot.Index(), shown->name) == shown) {
                if (const RegionAttachment* same = newSkin->Find(slot.Index(), shown->name)) {
                    slot.attachment = same;
                    continue;
                }
            }
            // Otherwise the new skin's setup attachment replaces whatever the slot shows, even
            // nothing. If the new skin lacks it, the slot stays as it was.
            if (slot.data->attachmentName) {
                if (const RegionAttachment* setup = newSkin->Find(slot.Index(), *slot.data->attachmentName)) {
                    slot.attachment = setup;
                }
            }
        }
    }
    // Assigned last because the loop still compares against the old skin.
    skin = newSkin;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* found = data->FindSkin(skinName);
    if (!found) {
        Log::WarningOnce(data->Name() + ": no skin named \"" + std::string(skinName) + "\"");
        return false;
    }
    SetSkin(found);
    return true;
}

void Skeleton::ResetAppliedPose() {
    for (Bone& bone : bones) bone.applied = bone.base;
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data, so one pass in order is enough.
    for (Bone& bone : bones) {
        const BonePose& p = bone.applied;
        const float r = p.rotation * kDegToRad;
        const float cr = std::cos(r), sr = std::sin(r);
        // Scale comes before rotation: with 90 degrees, scaleX 2 and scaleY 1 the matrix is [0 -1;
        // 2 0], so local (1, 0) lands at (0, 2).
        const float la = cr * p.scaleX, lb = -sr * p.scaleY, lc = sr * p.scaleX, ld = cr * p.scaleY;
        float pa, pb, pc, pd, px, py;
        if (bone.parent) {
            const Bone& q = *bone.parent;
            pa = q.a, pb = q.b, pc = q.c, pd = q.d, px = q.worldX, py = q.worldY;
        } else {
            // The figure's own scale and position stand in as the root's parent. With scaleX -1
            // and x 100, a root at x 10 gets worldX 90.
            pa = scaleX, pb = 0, pc = 0, pd = scaleY, px = x, py = y;
        }
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
        bone.worldX = pa * p.x + pb * p.y + px;
        bone.worldY = pc * p.x + pd * p.y + py;
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachmentName ? GetAttachment(slot.Index(), *slot.data->attachmentName) : nullptr;
    }
}

}  // namespace pelloria
