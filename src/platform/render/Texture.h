#pragma once
// A GL texture: linear filtering, clamped to the edge. Shared by the atlas that loaded it, the
// sprites cut from it and the materials that draw it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/TextureDecoder.h"

namespace pelloria {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Uploads the image. Null (logged) without a GL context or for an empty or oversized image.
    static std::shared_ptr<Texture> Create(const Image& image, std::string_view name = {});
    // Uploads decoded pixels: RGBA8 or the blocks of a compressed format the context takes.
    static std::shared_ptr<Texture> Create(const TexturePixels& pixels, std::string_view name = {});
    // A texture of known size whose pixels come when it is first bound: `decode` runs on a decoding
    // worker once Request() is called (or on the caller when it is bound first). A page that is
    // never drawn costs neither decoding nor memory.
    // `exactPixels` (optional) reads the page as RGBA again for ReadPixels when the context keeps
    // it in a compressed format, which cannot be read back.
    static std::shared_ptr<Texture> CreateDeferred(int width, int height, std::string_view name,
                                                   TextureDecoder::Decode decode,
                                                   TextureDecoder::Decode exactPixels = nullptr);
    // Storage only, contents undefined (render targets).
    static std::shared_ptr<Texture> CreateEmpty(int width, int height, std::string_view name = {});

    // Whether the current context lists this extension ("GL_EXT_texture_compression_s3tc").
    static bool HasExtension(std::string_view name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the pixels; the size may change.
    [[nodiscard]] bool Update(const Image& image);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // The GL name; a deferred texture gets its pixels here, waiting for its decode if need be.
    unsigned int Handle() const {
        if (deferred_) Resolve();
        return handle_;
    }
    // Starts the decode of a deferred texture, so that several pages drawn in one frame are decoded
    // side by side; nothing for others.
    void Request() const;
    // False while a deferred texture has not got its pixels.
    bool IsResident() const { return !deferred_; }
    // Bytes the texture holds in its context (what the driver keeps for it).
    std::size_t ResidentBytes() const { return residentBytes_; }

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
    void EnsureHandle();
    // On the bound texture.
    static void SetSampling();
    bool Allocate(int width, int height, const void* pixels);
    bool AllocateCompressed(int width, int height, unsigned int format, const std::vector<std::uint8_t>& blocks);
    void Resolve() const;

    // Pending pixels of a deferred texture (the decode, then its job on the workers).
    struct Deferred {
        TextureDecoder::Decode decode;
        std::shared_ptr<TextureDecoder::Job> job;
    };
    mutable std::unique_ptr<Deferred> deferred_;
    TextureDecoder::Decode exactPixels_;
    bool compressed_ = false;
    std::size_t residentBytes_ = 0;

    unsigned int handle_ = 0;
    std::uint32_t session_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool bottomUp_ = false;
    bool premultiplied_ = false;
    std::string name_;
};

}  // namespace pelloria
