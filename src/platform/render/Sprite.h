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

}  // namespace pelloria
