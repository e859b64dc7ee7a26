/*
 * Owns a GL texture and the ways its pixels get there: an uploaded picture, compressed blocks,
 * empty storage, or a decode that is put off until the texture is needed. Creation and Update end
 * in Allocate or AllocateCompressed, which record size and memory use only once the upload has
 * succeeded. A deferred texture knows its size from the start; Request hands its decode to the
 * TextureDecoder and Resolve collects the result and uploads it. The session noted with the handle
 * tells later calls whether the context that made it still exists.
 */
#include "platform/render/Texture.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlBinders.h"
#include "platform/render/GlShared.h"

namespace pelloria {

std::shared_ptr<Texture> Texture::Create(const Image& image, std::string_view name) {
    if (image.Empty()) {
        Log::Error("Texture '" + std::string(name) + "': empty picture");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    if (!texture->Allocate(image.Width(), image.Height(), image.Data())) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::Create(const TexturePixels& pixels, std::string_view name) {
    // A format of 0 marks plain RGBA pixels, so those take the picture path with its check for
    // emptiness.
    if (pixels.compressedFormat == 0) return Create(pixels.rgba, name);
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    if (!texture->AllocateCompressed(pixels.width, pixels.height, pixels.compressedFormat, pixels.blocks)) return nullptr;
    return texture;
}

// Makes no GL call and decodes nothing: it stores the expected size, which Resolve later holds the
// decoded page to, and the two functions. exactPixels is kept for ReadPixels, for when the page
// ends up compressed.
std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, std::string_view name, TextureDecoder::Decode decode,
                                                 TextureDecoder::Decode exactPixels) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->exactPixels_ = std::move(exactPixels);
    texture->name_ = name;
    texture->width_ = width;
    texture->height_ = height;
    texture->deferred_ = std::make_unique<Deferred>();
    texture->deferred_->decode = std::move(decode);
    return texture;
}

void Texture::Request() const {
    // Submitting moves the decode function out, so a second call must stop here; the job marks
    // that it has gone. This makes it fine to request a page early and resolve it later.
    if (!deferred_ || deferred_->job) return;
    deferred_->job = TextureDecoder::Instance().Submit(std::move(deferred_->decode));
}

// Needs deferred_ to be set, since the job is read from it without a check. Request comes first so
// that a texture nobody asked for ahead of time still has a job to take.
void Texture::Resolve() const {
    // Called from const look-ups of the handle: the pixels are a cache of what the texture shows.
    Request();
    // Taking the state out leaves deferred_ null, so the texture no longer counts as pending
    // whether the upload below works or not.
    std::unique_ptr<Deferred> pending = std::move(deferred_);
    auto pixels = TextureDecoder::Instance().Take(pending->job);
    auto* self = const_cast<Texture*>(this);
    const int width = width_, height = height_;
    bool ok = false;
    // Sprites were laid out for the size given at creation, so a page of another size would show
    // the wrong regions; it is refused and replaced by transparent pixels.
    if (pixels && (pixels->width != width || pixels->height != height)) {
        Log::Error("Texture '" + name_ + "': page is " + std::to_string(pixels->width) + "x" +
                   std::to_string(pixels->height) + ", not " + std::to_string(width) + "x" + std::to_string(height) +
                   " as its atlas says");
    } else if (pixels) {
        ok = pixels->compressedFormat != 0
                 ? self->AllocateCompressed(width, height, pixels->compressedFormat, pixels->blocks)
                 : self->Allocate(width, height, pixels->rgba.Data());
    }
    // A page that cannot be read shows as transparent, like a sprite that is missing.
    if (!ok) {
        Log::Error("Texture '" + name_ + "': pixels could not be loaded; drawn transparent");
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        if (!self->Allocate(width, height, clear.data())) self->handle_ = 0;
    }
}

bool Texture::HasExtension(std::string_view name) {
    if (!IsGlReady()) return false;
    GLint count = 0;
    // Core profiles list extensions one at a time by index instead of in a single string.
    // Comparing whole names also avoids matching a name that is only the start of a longer one.
    gl::GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(gl::GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && name == e) return true;
    }
    return false;
}

std::shared_ptr<Texture> Texture::CreateEmpty(int width, int height, std::string_view name) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    if (!texture->Allocate(width, height, nullptr)) return nullptr;
    return texture;
}

// A texture that already has a name keeps it, so Update replaces the pixels behind the same
// handle.
void Texture::EnsureHandle() {
    if (handle_ != 0) return;
    gl::GenTextures(1, &handle_);
    session_ = gl::Session();
}

// Pictures are scaled smoothly and never repeat past their edges, whatever their pixels are.
void Texture::SetSampling() {
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
    // line the texture would be incomplete and not sample properly.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Null pixels reserve storage whose contents are undefined until something is drawn or uploaded
// there.
bool Texture::Allocate(int width, int height, const void* pixels) {
    if (!IsGlReady()) {
        Log::Error("Texture '" + name_ + "': no GL context");
        return false;
    }
    GLint maxSize = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture '" + name_ + "': size " + std::to_string(width) + "x" + std::to_string(height) +
                   " outside 1.." + std::to_string(maxSize));
        return false;
    }
    EnsureHandle();
    gl::ScopedTexture2D bind(handle_);
    SetSampling();
    GLint unpack = 4;
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    // Rows are packed without gaps. Under an alignment of 8, GL would expect a 3-pixel row of 12
    // bytes to take up 16; the caller's setting is put back afterwards.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("Texture '" + name_ + "': upload failed");
        return false;
    }
    width_ = width;
    height_ = height;
    // Four bytes per pixel: 256 by 256 counts as 262144.
    residentBytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    compressed_ = false;
    return true;
}

bool Texture::AllocateCompressed(int width, int height, unsigned int format, const std::vector<std::uint8_t>& blocks) {
    if (!IsGlReady()) {
        Log::Error("Texture '" + name_ + "': no GL context");
        return false;
    }
    EnsureHandle();
    gl::ScopedTexture2D bind(handle_);
    SetSampling();
    gl::CompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, static_cast<GLsizei>(blocks.size()), blocks.data());
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("Texture '" + name_ + "': compressed upload failed");
        return false;
    }
    width_ = width;
    height_ = height;
    // Compressed size does not follow from four bytes per pixel, so the blocks themselves are
    // counted.
    residentBytes_ = blocks.size();
    compressed_ = true;
    return true;
}

Texture::~Texture() {
    // Names belong to the context that made them; in a later one the same number could be another
    // texture, so it is deleted only while its own session is alive.
    if (handle_ != 0 && gl::Alive(session_)) gl::DeleteTextures(1, &handle_);
}

bool Texture::Update(const Image& image) {
    deferred_.reset();  // the new pixels replace those still to come
    if (image.Empty()) {
        Log::Error("Texture '" + name_ + "': empty picture");
        return false;
    }
    if (!gl::Alive(session_)) {
        Log::Error("Texture '" + name_ + "': its GL context is gone");
        return false;
    }
    if (!Allocate(image.Width(), image.Height(), image.Data())) return false;
    // An uploaded picture has its top row first and straight alpha, so marks left from use as a
    // render output must go, or ReadPixels would flip and divide it wrongly.
    bottomUp_ = false;
    premultiplied_ = false;
    return true;
}

void Texture::MarkAsRenderOutput() {
    bottomUp_ = true;
    premultiplied_ = true;
}

std::optional<Image> Texture::ReadPixels() const {
    // Looking up the handle comes first because it can bring in pending pixels, and only then does
    // compressed_ say what the texture really holds.
    const unsigned int handle = Handle();
    // Compressed blocks cannot be attached to a framebuffer: read the page's own pixels instead.
    if (compressed_ && exactPixels_) {
        // Only a plain RGBA result is of use here; a failed or compressed one falls through to the
        // error below.
        if (auto pixels = exactPixels_(); pixels && pixels->compressedFormat == 0) return std::move(pixels->rgba);
    }
    if (compressed_) {
        Log::Error("Texture '" + name_ + "': compressed pixels cannot be read back");
        return std::nullopt;
    }
    if (!gl::Alive(session_)) {
        Log::Error("Texture '" + name_ + "': cannot read back without its GL context");
        return std::nullopt;
    }
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    Image image(width_, height_);
    bool ok = false;
    {
        // The inner block ends this binding before the framebuffer is deleted.
        gl::ScopedFramebuffer bind(framebuffer);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            gl::ReadRgba(0, 0, width_, height_, image.Data());
            ok = gl::GetError() == GL_NO_ERROR;
        }
    }
    gl::DeleteFramebuffers(1, &framebuffer);
    if (!ok) {
        Log::Error("Texture '" + name_ + "': read-back failed");
        return std::nullopt;
    }
    // GL returns rows from t = 0 upwards: upright for uploaded pictures (row 0 was the top),
    // upside down for what was drawn.
    if (bottomUp_) image.FlipVertically();
    // Drawn output has its colours multiplied by alpha; callers get straight ones, so a red of 64
    // at alpha 128 comes back as about 128.
    if (premultiplied_) image.Unpremultiply();
    return image;
}

}  // namespace pelloria
