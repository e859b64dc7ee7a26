#pragma once
// An off-screen picture: a framebuffer with an RGBA8 colour texture and no depth buffer. Cameras
// that show a character large draw into one; its texture is shown in the interface and read back
// for thumbnails.
#include <memory>
#include <optional>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace pelloria {

class RenderTarget {
public:
    // A new target; null (logged) for a size below 1 or when GL refuses it. Cleared to transparent.
    static std::unique_ptr<RenderTarget> Create(int width, int height);

    // Temporary targets: Obtain reuses a released target of the same size (cleared) or makes one;
    // Release hands it back. A released target's texture may be shown by whoever still holds it
    // until the target is obtained again.
    static std::shared_ptr<RenderTarget> Obtain(int width, int height);
    static void Release(std::shared_ptr<RenderTarget> target);

    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
    unsigned int Framebuffer() const { return framebuffer_; }

    // What was drawn, as a top-down image with straight alpha. Pending draws of a Renderer are not
    // included: call Renderer::Flush() (or EndPass) first.
    std::optional<Image> ReadPixels() const;

private:
    RenderTarget() = default;

    unsigned int framebuffer_ = 0;
    std::uint32_t session_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Texture> color_;
};

}  // namespace pelloria
