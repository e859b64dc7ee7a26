#pragma once
// The camera that draws the popup figure (character editor, quest result, set reward) into an
// off-screen picture; the popup shows that picture, and saving a character thumbnails it. One
// target at a time, held from CreateTexture to ReleaseTexture.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace pelloria {

class Camera;
class RenderTarget;

class RenderTextureCamera : public Component {
public:
    // The one on the popup camera, or null while there is none.
    static RenderTextureCamera* Instance();

    RenderTextureCamera();
    ~RenderTextureCamera() override;

    // A target of that size (at least 1 × 1) that the camera draws into from now on; null when it
    // cannot be made. A target still held is released first.
    RenderTarget* CreateTexture(int width, int height);
    // For an image element of `size` units: the size cut to whole pixels (640.7 × 720.2 gives
    // 640 × 720).
    RenderTarget* CreateTexture(glm::vec2 size);
    // The camera draws to the screen again and the target goes back to the pool. Nothing without one.
    void ReleaseTexture();

    RenderTarget* Texture() const { return renderTexture.get(); }
    Camera* RenderCamera() const { return renderCamera; }

    void OnDestroy() override;
    std::string TypeName() const override { return "RenderTextureCamera"; }

private:
    Camera* renderCamera = nullptr;
    std::shared_ptr<RenderTarget> renderTexture;
};

}  // namespace pelloria
