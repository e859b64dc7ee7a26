#include "platform/skeleton/SkeletonDrawList.h"

#include "platform/skeleton/Skeleton.h"

namespace pelloria {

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
    }
}

}  // namespace pelloria
