#pragma once
// The device's picture gallery: save a picture into an album, let the player pick one, read one.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace pelloria {

class Gallery {
public:
    // The largest gallery picture the game decodes: what the studio can show and a texture of every
    // device can hold. The gallery holds any picture a camera or another program made; a larger
    // one is refused by its header rather than decoded at the cost its header claims.
    static constexpr ImageSize PictureLimit{4096, 4096};

    virtual ~Gallery() = default;
    // Saves PNG bytes as `fileName` in the album; gives the path written, or none (logged). An
    // existing picture of that name is kept: the new one gets a numbered name beside it.
    virtual std::optional<std::string> SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                                                 const std::string& fileName) = 0;
    // Lets the player choose a picture; `onPicked` gets its path, or none when cancelled.
    virtual void PickImage(const std::string& title, const std::string& mimeType,
                           std::function<void(std::optional<std::string> path)> onPicked) = 0;
    // The bytes of a picture file; none (logged) when it cannot be read. Decode them within
    // PictureLimit.
    virtual std::optional<std::vector<std::uint8_t>> LoadImageFile(const std::string& path) = 0;
};

}  // namespace pelloria
