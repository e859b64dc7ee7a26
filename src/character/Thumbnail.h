#pragma once
// Stored thumbnails (PNG bytes of a saved character or background) turned back into pictures for
// the slot lists.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/Sprite.h"

namespace pelloria {

// A sprite covering the whole decoded picture, pivot at the centre; none for empty bytes (the slot
// keeps its default picture) or bytes that do not decode (logged).
std::optional<Sprite> ThumbnailSprite(std::span<const std::uint8_t> png);

}  // namespace pelloria
