#pragma once
// Where a part's colour masks lie against its main image, for the character's colouring program
// "Pelloria/ColorVariation": the "_base" mask feeds "_Color1TexAtlasOffset"/"_Color1TexAtlasRect",
// the "_sub" mask the same properties of "_Color2Tex". Mask and image are packed apart, often
// trimmed differently and sometimes on other pages, so the program is told how to step from one to
// the other.
//
// With M the main region and K the mask region, and both originals drawn on the same canvas:
//   offset.x = (K.x - K.offsetX) - (M.x - M.offsetX)
//       the horizontal step from M's original box to K's, in pixels (left edges aligned);
//   offset.y = (M.y + M.originalHeight - M.offsetY) - (K.y + K.originalHeight - K.offsetY)
//       the vertical step measured upwards between the bottoms of the two original boxes (our
//       atlas counts offsetY from the top; this is the bottom edge of the trimmed pixels plus the
//       trim below them, as the mask contract describes);
//   offset.zw = (1, 1), unused;
//   rect = (K.uv0.x, K.uv1.x, K.uv1.y, K.uv0.y): left, right, bottom and top of the mask region
//       in its page's texture coordinates.
// The program turns the main uv into the page pixel p = uv * mainSize, steps to the mask
// q = (p.x + offset.x, p.y - offset.y) (our v grows downwards) and samples the mask at
// q / maskSize; outside rect the mask is empty.
#include <glm/vec4.hpp>

namespace pelloria {

struct Sprite;

struct MaskPlacement {
    glm::vec4 offset{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 rect{0.0f, 1.0f, 1.0f, 0.0f};
};

MaskPlacement ComputeMaskPlacement(const Sprite& main, const Sprite& mask);

}  // namespace pelloria
