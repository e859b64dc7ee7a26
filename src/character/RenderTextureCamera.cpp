/*
 * Lends a scene camera an off-screen target from the pool and takes it back. CreateTexture gives
 * up the held target, looks for the camera on its own element and points it at the new one;
 * ReleaseTexture undoes this, and OnDestroy calls it so the target does not stay out of the pool.
 * Instance hands out the most recently constructed component.
 */
#include "character/RenderTextureCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"

namespace pelloria {

namespace {
RenderTextureCamera* current = nullptr;
}

RenderTextureCamera* RenderTextureCamera::Instance() { return current; }

RenderTextureCamera::RenderTextureCamera() { current = this; }

RenderTextureCamera::~RenderTextureCamera() {
    // An older component destroyed after a newer one was built must leave the newer one
    // registered.
    if (current == this) current = nullptr;
}

RenderTarget* RenderTextureCamera::CreateTexture(int width, int height) {
    ReleaseTexture();
    if (!renderCamera) renderCamera = GetElement().Find<Camera>();
    if (!renderCamera) Log::WarningOnce("RenderTextureCamera on \"" + GetElement().Name() + "\": no camera on the element");
    renderTexture = RenderTarget::Obtain(std::max(width, 1), std::max(height, 1));
    if (!renderTexture) return nullptr;
    if (renderCamera) renderCamera->targetTexture = renderTexture.get();
    return renderTexture.get();
}

RenderTarget* RenderTextureCamera::CreateTexture(glm::vec2 size) {
    return CreateTexture(static_cast<int>(std::floor(size.x)), static_cast<int>(std::floor(size.y)));
}

void RenderTextureCamera::ReleaseTexture() {
    if (!renderTexture) return;
    // If the camera has been pointed at another target meanwhile, that one stays.
    if (renderCamera && renderCamera->targetTexture == renderTexture.get()) renderCamera->targetTexture = nullptr;
    RenderTarget::Release(std::move(renderTexture));
    renderTexture.reset();
}

void RenderTextureCamera::OnDestroy() { ReleaseTexture(); }

}  // namespace pelloria
