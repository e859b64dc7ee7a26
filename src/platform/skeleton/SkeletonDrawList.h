#pragma once
// What a skeleton shows this frame, as plain data for a renderer adapter: one item per visible slot,
// in draw order.
#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/skeleton/SkeletonData.h"

namespace pelloria {

class Skeleton;

struct SkeletonDrawItem {
    int slotIndex = 0;
    const RegionAttachment* attachment = nullptr;  // attachment->region names the atlas image
    // Skeleton-space corners (y up) of the untrimmed image: top-left, top-right, bottom-right,
    // bottom-left of the picture as drawn. A trimmed region covers the sub-rectangle its offsets say.
    std::array<glm::vec2, 4> vertices{};
    glm::vec4 color{1, 1, 1, 1};  // skeleton colour × slot colour
};

class SkeletonDrawList {
public:
    // Rebuilds the list from the skeleton's world transforms (call UpdateWorldTransform first).
    // Slots with no attachment or a fully transparent colour are left out.
    void Build(const Skeleton& skeleton);

    const std::vector<SkeletonDrawItem>& Items() const { return items; }
    bool Empty() const { return items.empty(); }

private:
    std::vector<SkeletonDrawItem> items;
};

}  // namespace pelloria
