#pragma once
// Stored thumbnails (PNG bytes of a saved character or background) turned back into pictures for
// the slot lists.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "save/SaveData.h"

namespace pelloria {

// The largest thumbnail the game can have written, with a margin: a background's is 608 x 428, the
// first character's 400 x 400, an edited character's the size of the editor's figure element, which
// lies inside the 1920 x 1080 reference canvas. Anything larger did not come from the game, and
// decoding it would cost memory and time by the size its header claims.
inline constexpr ImageSize ThumbnailLimit{2048, 2048};

// A sprite covering the whole decoded picture, pivot at the centre; none for empty bytes (the slot
// keeps its default picture) or bytes that do not decode or claim more than ThumbnailLimit (logged
// with `source`). Nothing stored is changed either way.
std::optional<Sprite> ThumbnailSprite(std::span<const std::uint8_t> png, std::string_view source = "thumbnail");
// The record's thumbnail, named after its file in messages.
std::optional<Sprite> ThumbnailSpriteOf(const SaveData::Character& record);
std::optional<Sprite> ThumbnailSpriteOf(const SaveData::Background& record);

// "Character2.png": the file a slot's thumbnail is kept in, beside the store.
std::string ThumbnailFileName(std::string_view prefix, int slotId);

}  // namespace pelloria
