/*
 * Builds a sprite that covers a whole texture, and turns a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "platform/render/Sprite.h"

namespace pelloria {

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    if (texture) {
        sprite.width = sprite.originalWidth = texture->Width();
        sprite.height = sprite.originalHeight = texture->Height();
    }
    // The sizes are read above because this move empties the parameter; UpdateUv then works from
    // the member.
    sprite.texture = std::move(texture);
    sprite.UpdateUv();
    return sprite;
}

void Sprite::UpdateUv() {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    uv0 = {static_cast<float>(x) / w, static_cast<float>(y) / h};
    uv1 = {static_cast<float>(x + width) / w, static_cast<float>(y + height) / h};
    // Rows 0 to 16 of a 64-pixel page give v 0 and 0.25, which become 1 and 0.75 here.
    if (texture->IsBottomUp()) {
        uv0.y = 1.0f - uv0.y;
        uv1.y = 1.0f - uv1.y;
    }
}

}  // namespace pelloria
