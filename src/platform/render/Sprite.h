#pragma once
// A named picture inside a texture: an atlas region, or a whole texture such as a decoded thumbnail.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace pelloria {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int page = 0;

    // The packed (trimmed) pixels in the texture, from its top-left corner.
    int x = 0, y = 0, width = 0, height = 0;
    // Where the packed pixels sit inside the untrimmed original, from the original's top-left.
    int offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
    // Nine-slice insets in pixels of the original: left, right, top, bottom.
    glm::vec4 border{0.0f};
    // Fractions of the original box, from its left and top edges.
    glm::vec2 pivot{0.5f, 0.5f};

    // Texture coordinates of the packed pixels' top-left (uv0) and bottom-right (uv1) corners.
    // v grows downwards through the page, like y; for a render target's texture (rows from the
    // bottom) uv0.y is 1 and uv1.y is 0, so the picture still shows upright.
    glm::vec2 uv0{0.0f, 0.0f};
    glm::vec2 uv1{1.0f, 1.0f};

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    bool IsTrimmed() const {
        return offsetX != 0 || offsetY != 0 || width != originalWidth || height != originalHeight;
    }

    // The whole texture as one untrimmed sprite with its pivot at the centre.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    // Recomputes uv0/uv1 from the pixel rectangle and the texture size.
    void UpdateUv();
};

// The two 4-vectors that line a colour mask up with the main image in "Pelloria/ColorVariation"
// ("_Color1TexAtlasOffset"/"_Color1TexAtlasRect", and the same for "_Color2Tex").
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
struct MaskPlacement {
    glm::vec4 offset{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 rect{0.0f, 1.0f, 1.0f, 0.0f};
};
MaskPlacement ComputeMaskPlacement(const Sprite& main, const Sprite& mask);

}  // namespace pelloria
