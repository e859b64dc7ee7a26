#pragma once
// A GL texture: linear filtering, clamped to the edge. Shared by the atlas that loaded it, the
// sprites cut from it and the materials that draw it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace pelloria {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Uploads the image. Null (logged) without a GL context or for an empty or oversized image.
    static std::shared_ptr<Texture> Create(const Image& image, std::string_view name = {});
    // Storage only, contents undefined (render targets).
    static std::shared_ptr<Texture> CreateEmpty(int width, int height, std::string_view name = {});

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the pixels; the size may change.
    [[nodiscard]] bool Update(const Image& image);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    unsigned int Handle() const { return handle_; }

    // Textures of render targets hold what was drawn: rows from the bottom and premultiplied colour.
    // Sprites and programs use these flags to show them the right way up and with the right edges.
    bool IsBottomUp() const { return bottomUp_; }
    bool IsPremultiplied() const { return premultiplied_; }
    void MarkAsRenderOutput();

    // Reads the pixels back (top-down rows, straight alpha). Empty optional on GL failure. Draws a
    // Renderer still holds are not included: flush first.
    std::optional<Image> ReadPixels() const;

private:
    Texture() = default;
    bool Allocate(int width, int height, const void* pixels);

    unsigned int handle_ = 0;
    std::uint32_t session_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool bottomUp_ = false;
    bool premultiplied_ = false;
    std::string name_;
};

}  // namespace pelloria
