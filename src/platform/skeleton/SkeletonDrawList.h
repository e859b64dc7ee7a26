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

    // A slot that blends towards a second bone (SlotBlend) bends its picture: `blendVertices` are the
    // same corners carried by the blend bone, and each point mixes the two by the blend bone's share
    // at its setup height. Such a picture is drawn in `rows` horizontal strips; any other is one quad.
    const SlotBlend* blend = nullptr;
    std::array<glm::vec2, 4> blendVertices{};
    int rows = 1;

    // Where the point (u, v) of the untrimmed picture lands, u across from the left edge and v down
    // from the top edge, both 0 to 1.
    glm::vec2 PointAt(float u, float v) const;
};

// Strips a bent picture is drawn in: enough that each strip is close to a parallelogram, so the
// split of a strip into two triangles leaves no visible kink in an outline.
inline constexpr int kBlendRows = 64;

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
