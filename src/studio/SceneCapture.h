#pragma once
// Pictures of a scene drawn again off screen: only the element's own subtree (the picture, the
// placed things, an imported photo), never the panels, buttons or frames drawn over it.
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace pelloria {

class Element;

// Draws `root` into a `size` picture. `keepWidth` (0..1] keeps that centred share of the element's
// width; the whole height is always kept. The subtree is drawn at the picture's own resolution, so
// text and pictures are as sharp as the size allows. None (logged) without a renderer or target.
std::optional<Image> CaptureElement(Element& root, glm::ivec2 size, float keepWidth = 1.0f);

// The whole element fitted into `size` without distortion, the bands left filled with `band`.
std::optional<Image> CaptureElementFitted(Element& root, glm::ivec2 size, Rgba8 band);

}  // namespace pelloria
