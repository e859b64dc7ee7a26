#pragma once
// Quads of sprites, for the interface images and anything else drawn from atlas regions. Each quad
// is four vertices: top-left, top-right, bottom-right, bottom-left.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/Vertex.h"

namespace pelloria {

// The sprite's original box stretched over `rect`; a trimmed sprite's pixels land where they sat
// in the original. Appends one quad (none for an empty sprite).
void AppendSpriteQuad(std::vector<Vertex>& out, const Sprite& sprite, const CornerRect& rect, const glm::vec4& color);

// Nine-slice: corners keep their size (border pixels times `borderScale` units), edges stretch
// along one axis and the centre along both. When the rect is smaller than two borders, both
// borders shrink in proportion. Trimmed sprites are cut where their pixels are. Appends up to 9
// quads; cells without pixels are left out. A sprite without a border gives one plain quad.
void AppendNineSlice(std::vector<Vertex>& out, const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                     float borderScale = 1.0f);

}  // namespace pelloria
