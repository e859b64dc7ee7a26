#include "character/Thumbnail.h"

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace pelloria {

std::optional<Sprite> ThumbnailSprite(std::span<const std::uint8_t> png) {
    if (png.empty()) return std::nullopt;
    std::optional<Image> image = Image::DecodePng(png, "thumbnail");
    if (!image) return std::nullopt;
    std::shared_ptr<Texture> texture = Texture::Create(*image, "thumbnail");
    if (!texture) return std::nullopt;
    Sprite sprite = Sprite::FromTexture(std::move(texture), "thumbnail");
    sprite.pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace pelloria
