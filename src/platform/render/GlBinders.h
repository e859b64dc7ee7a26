#pragma once
// Small RAII binders: GL state changed for one job is put back afterwards, so the renderer's own
// bindings survive texture uploads and read-backs done in the middle of a frame.
#include "platform/render/Gl.h"

namespace pelloria::gl {

class ScopedTexture2D {
public:
    explicit ScopedTexture2D(GLuint texture) {
        GetIntegerv(GL_ACTIVE_TEXTURE, &unit_);
        ActiveTexture(GL_TEXTURE0);
        GetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
        BindTexture(GL_TEXTURE_2D, texture);
    }
    ~ScopedTexture2D() {
        BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_));
        ActiveTexture(static_cast<GLenum>(unit_));
    }
    ScopedTexture2D(const ScopedTexture2D&) = delete;
    ScopedTexture2D& operator=(const ScopedTexture2D&) = delete;

private:
    GLint unit_ = GL_TEXTURE0;
    GLint previous_ = 0;
};

class ScopedFramebuffer {
public:
    explicit ScopedFramebuffer(GLuint framebuffer) {
        GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    ~ScopedFramebuffer() { BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
    ScopedFramebuffer(const ScopedFramebuffer&) = delete;
    ScopedFramebuffer& operator=(const ScopedFramebuffer&) = delete;

private:
    GLint previous_ = 0;
};

// Reads RGBA8 rows of the bound read framebuffer into `out` (rows bottom-up, as GL gives them).
inline void ReadRgba(int x, int y, int width, int height, void* out) {
    GLint packAlignment = 4;
    GetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    PixelStorei(GL_PACK_ALIGNMENT, packAlignment);
}

}  // namespace pelloria::gl
