/*
 * Works out from two packed sprites the step from main image to mask and the mask's bounds on its
 * page.
 */
#include "character/MaskPlacement.h"

#include "platform/render/Sprite.h"

namespace pelloria {

MaskPlacement ComputeMaskPlacement(const Sprite& main, const Sprite& mask) {
    MaskPlacement placement;
    placement.offset.x = static_cast<float>((mask.x - mask.offsetX) - (main.x - main.offsetX));
    // Main y 20 with trim 10 and mask y 50 with trim 30, both 100 high, give 110 - 120 = -10: the
    // mask's box starts 10 pixels lower.
    placement.offset.y = static_cast<float>((main.y + main.originalHeight - main.offsetY) -
                                            (mask.y + mask.originalHeight - mask.offsetY));
    placement.offset.z = 1.0f;
    placement.offset.w = 1.0f;
    placement.rect = {mask.uv0.x, mask.uv1.x, mask.uv1.y, mask.uv0.y};
    return placement;
}

}  // namespace pelloria
