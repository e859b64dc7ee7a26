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

std::shared_ptr<Texture> Texture::CreateEmpty(int width, int height, std::string_view name) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    if (!texture->Allocate(width, height, nullptr)) return nullptr;
    return texture;
}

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
    if (handle_ == 0) {
        gl::GenTextures(1, &handle_);
        session_ = gl::Session();
    }
    gl::ScopedTexture2D bind(handle_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint unpack = 4;
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("Texture '" + name_ + "': upload failed");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

Texture::~Texture() {
    if (handle_ != 0 && gl::Alive(session_)) gl::DeleteTextures(1, &handle_);
}

bool Texture::Update(const Image& image) {
    if (image.Empty()) {
        Log::Error("Texture '" + name_ + "': empty picture");
        return false;
    }
    if (!gl::Alive(session_)) {
        Log::Error("Texture '" + name_ + "': its GL context is gone");
        return false;
    }
    if (!Allocate(image.Width(), image.Height(), image.Data())) return false;
    bottomUp_ = false;
    premultiplied_ = false;
    return true;
}

void Texture::MarkAsRenderOutput() {
    bottomUp_ = true;
    premultiplied_ = true;
}

std::optional<Image> Texture::ReadPixels() const {
    if (!gl::Alive(session_)) {
        Log::Error("Texture '" + name_ + "': cannot read back without its GL context");
        return std::nullopt;
    }
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    Image image(width_, height_);
    bool ok = false;
    {
        gl::ScopedFramebuffer bind(framebuffer);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle_, 0);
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
    if (premultiplied_) image.Unpremultiply();
    return image;
}

}  // namespace pelloria
