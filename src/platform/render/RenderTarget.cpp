/*
 * Makes framebuffers with a colour texture, keeps a few released ones for reuse, and reads their
 * pixels back as images. A request is met from the idle list when a target of exactly that size
 * waits there, otherwise a new one is built; either way it is cleared before it is handed out. The
 * idle list belongs to the shared GL resources, and each target remembers the GL session it was
 * made in, so that release, read-back and destruction leave its framebuffer alone once that
 * session is gone.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlBinders.h"
#include "platform/render/GlShared.h"

namespace pelloria {
namespace {
// Released targets kept for reuse; popups open one at a time, so a few are plenty.
constexpr std::size_t kMaxIdleTargets = 4;

// Clears the whole framebuffer to transparent and puts the clear state back.
void ClearTransparent(GLuint framebuffer) {
    gl::ScopedFramebuffer bind(framebuffer);
    const GLboolean scissor = gl::IsEnabled(GL_SCISSOR_TEST);
    GLfloat previous[4] = {0, 0, 0, 0};
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    // glClear obeys the scissor test and the colour mask, so both are opened first; otherwise old
    // pixels would survive outside the scissor.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::ClearColor(previous[0], previous[1], previous[2], previous[3]);
    if (scissor) gl::Enable(GL_SCISSOR_TEST);
}
}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    if (!IsGlReady()) {
        Log::Error("RenderTarget: no GL context");
        return nullptr;
    }
    if (width < 1 || height < 1) {
        Log::Error("RenderTarget: size " + std::to_string(width) + "x" + std::to_string(height) + " is too small");
        return nullptr;
    }
    auto color = Texture::CreateEmpty(width, height, "render target");
    if (!color) return nullptr;
    color->MarkAsRenderOutput();
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->width_ = width;
    target->height_ = height;
    target->color_ = std::move(color);
    gl::GenFramebuffers(1, &target->framebuffer_);
    // Recorded beside the framebuffer name, so that the destructor can delete the framebuffer even
    // when the completeness check below fails.
    target->session_ = gl::Session();
    bool complete = false;
    {
        gl::ScopedFramebuffer bind(target->framebuffer_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_->Handle(), 0);
        complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Error("RenderTarget: " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer incomplete");
        return nullptr;
    }
    ClearTransparent(target->framebuffer_);
    return target;
}

std::shared_ptr<RenderTarget> RenderTarget::Obtain(int width, int height) {
    if (gl::Shared* shared = gl::SharedResources()) {
        auto& idle = shared->idleTargets;
        auto it = std::find_if(idle.begin(), idle.end(),
                               [&](const auto& t) { return t->Width() == width && t->Height() == height; });
        if (it != idle.end()) {
            // Taken off the idle list before it is returned, so two callers cannot obtain the same
            // target.
            std::shared_ptr<RenderTarget> target = std::move(*it);
            idle.erase(it);
            ClearTransparent(target->framebuffer_);
            return target;
        }
    }
    return std::shared_ptr<RenderTarget>(Create(width, height));
}

void RenderTarget::Release(std::shared_ptr<RenderTarget> target) {
    if (!target) return;
    gl::Shared* shared = gl::SharedResources();
    // Without a live session the target is not kept: this reference is simply dropped.
    if (shared == nullptr || !gl::Alive(target->session_)) return;
    auto& idle = shared->idleTargets;
    if (std::find(idle.begin(), idle.end(), target) != idle.end()) return;  // released twice
    idle.push_back(std::move(target));
    // A fifth idle target pushes out the one released longest ago.
    if (idle.size() > kMaxIdleTargets) idle.erase(idle.begin());
}

RenderTarget::~RenderTarget() {
    if (framebuffer_ != 0 && gl::Alive(session_)) gl::DeleteFramebuffers(1, &framebuffer_);
}

std::optional<Image> RenderTarget::ReadPixels() const {
    if (!gl::Alive(session_)) {
        Log::Error("RenderTarget: cannot read back without its GL context");
        return std::nullopt;
    }
    Image image(width_, height_);
    {
        gl::ScopedFramebuffer bind(framebuffer_);
        gl::ReadRgba(0, 0, width_, height_, image.Data());
    }
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("RenderTarget: read-back failed");
        return std::nullopt;
    }
    // GL delivers the bottom row first, and blending left premultiplied colour; both are converted
    // for the caller.
    image.FlipVertically();
    image.Unpremultiply();
    return image;
}

}  // namespace pelloria
