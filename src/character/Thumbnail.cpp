/*
 * Decodes stored PNG bytes to an image, makes a texture of it and wraps that in a sprite; when a
 * step gives nothing, the result is no sprite. The overloads for records only pass on the
 * thumbnail bytes and the slot's file name.
 */
#include "character/Thumbnail.h"

#include "platform/render/Texture.h"

namespace pelloria {

std::optional<Sprite> ThumbnailSprite(std::span<const std::uint8_t> png, std::string_view source) {
    if (png.empty()) return std::nullopt;
    std::optional<Image> image = Image::DecodePng(png, source, ThumbnailLimit);
    if (!image) return std::nullopt;
    std::shared_ptr<Texture> texture = Texture::Create(*image, "thumbnail");
    if (!texture) return std::nullopt;
    Sprite sprite = Sprite::FromTexture(std::move(texture), "thumbnail");
    sprite.pivot = {0.5f, 0.5f};
    return sprite;
}

std::optional<Sprite> ThumbnailSpriteOf(const SaveData::Character& record) {
    return ThumbnailSprite(record.thumbnail, ThumbnailFileName(SaveData::CharacterSlotPrefix, record.slotId));
}

std::optional<Sprite> ThumbnailSpriteOf(const SaveData::Background& record) {
    return ThumbnailSprite(record.thumbnail, ThumbnailFileName(SaveData::BackgroundSlotPrefix, record.slotId));
}

// The number is not padded: prefix "Character" and slot 12 give "Character12.png".
std::string ThumbnailFileName(std::string_view prefix, int slotId) {
    return std::string(prefix) + std::to_string(slotId) + ".png";
}

}  // namespace pelloria
