#include "platform/render/Sprite.h"

namespace pelloria {

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    if (texture) {
        sprite.width = sprite.originalWidth = texture->Width();
        sprite.height = sprite.originalHeight = texture->Height();
    }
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
    if (texture->IsBottomUp()) {
        uv0.y = 1.0f - uv0.y;
        uv1.y = 1.0f - uv1.y;
    }
}

MaskPlacement ComputeMaskPlacement(const Sprite& main, const Sprite& mask) {
    MaskPlacement placement;
    placement.offset.x = static_cast<float>((mask.x - mask.offsetX) - (main.x - main.offsetX));
    placement.offset.y = static_cast<float>((main.y + main.originalHeight - main.offsetY) -
                                            (mask.y + mask.originalHeight - mask.offsetY));
    placement.offset.z = 1.0f;
    placement.offset.w = 1.0f;
    placement.rect = {mask.uv0.x, mask.uv1.x, mask.uv1.y, mask.uv0.y};
    return placement;
}

}  // namespace pelloria
