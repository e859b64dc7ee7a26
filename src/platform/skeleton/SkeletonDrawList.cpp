/*
 * Turns a posed skeleton into corner sets to draw. Build carries each visible attachment's corners
 * through its slot's bone, and also through the blend bone where the slot has one; PointAt later
 * mixes the two sets. Items point into the skeleton's setup data, which must outlive them.
 */
#include "platform/skeleton/SkeletonDrawList.h"

#include "platform/skeleton/Skeleton.h"

namespace pelloria {

namespace {
glm::vec2 Bilinear(const std::array<glm::vec2, 4>& c, float u, float v) {
    const glm::vec2 top = c[0] + (c[1] - c[0]) * u, bottom = c[3] + (c[2] - c[3]) * u;
    return top + (bottom - top) * v;
}
}  // namespace

glm::vec2 SkeletonDrawItem::PointAt(float u, float v) const {
    const glm::vec2 own = Bilinear(vertices, u, v);
    if (!blend) return own;
    // The weight comes from the setup corners, so posing does not shift it; 0.25 moves the point a
    // quarter of the way to the blend bone's version.
    const float w = blend->WeightAt(Bilinear(attachment->corners, u, v));
    return own + (Bilinear(blendVertices, u, v) - own) * w;
}

void SkeletonDrawList::Build(const Skeleton& skeleton) {
    items.clear();
    for (const Slot& slot : skeleton.Slots()) {
        const RegionAttachment* a = slot.Attachment();
        if (!a) continue;
        const glm::vec4 color = skeleton.color * slot.color;
        if (color.a <= 0) continue;
        SkeletonDrawItem& item = items.emplace_back();
        item.slotIndex = slot.Index();
        item.attachment = a;
        item.color = color;
        const Bone& bone = slot.GetBone();
        for (size_t i = 0; i < 4; ++i) item.vertices[i] = bone.LocalToWorld(a->corners[i]);
        if (const auto& blend = slot.Data().blend) {
            const Bone& other = skeleton.Bones()[static_cast<size_t>(blend->bone)];
            item.blend = &*blend;
            // The corners are in slot-bone space, so they go to the blend bone's space first.
            for (size_t i = 0; i < 4; ++i) item.blendVertices[i] = other.LocalToWorld(blend->toBlendBone.Apply(a->corners[i]));
            item.rows = kBlendRows;
        }
    }
}

}  // namespace pelloria
