#pragma once
// Canvases say how a tree of elements reaches the screen: a screen canvas lays the interface out in
// reference units (1920 x 1080, matched to the screen), a camera draws world-space elements.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Element.h"

namespace pelloria {

class RenderTarget;

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
    // Instead of matching: the largest scale at which the whole reference frame still fits, so
    // nothing laid out in it is ever cut off; the canvas grows in the other direction.
    bool expand = false;
    int sortingOrder = 0;

    // Lays the root out over a screen of this size (pixels): the element's world space is then
    // screen pixels with the origin at the lower left.
    void FitScreen(int screenWidth, int screenHeight);
    void FitScreenIfRoot(int w, int h) {
        if (!GetElement().Parent() || !GetElement().Parent()->Find<Canvas>()) FitScreen(w, h);
    }
    float ScaleFactor() const { return scaleFactor_; }
    glm::vec2 CanvasSize() const { return canvasSize_; }

    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "Canvas"; }

private:
    float scaleFactor_ = 1.0f;
    glm::vec2 canvasSize_{1920.0f, 1080.0f};
};

// An orthographic camera whose distance sets the view height: height = 2 * |z| * tan(30 deg), so a
// camera at z -9.35 sees about 10.8 world units from bottom to top.
class Camera : public Component {
public:
    float z = -10.0f;
    int depth = 0;
    glm::vec4 clearColor{0, 0, 0, 0};
    bool clear = false;
    // Root elements (by name) this camera draws.
    std::vector<std::string> renderRoots;
    RenderTarget* targetTexture = nullptr;  // null: the screen
    // Above 0: on the screen the picture keeps this shape (width / height), centred and as large as
    // the screen allows, and the whole screen is first cleared to barColor (the bars around it).
    float fixedAspect = 0.0f;
    glm::vec4 barColor{0, 0, 0, 1};

    float ViewHeight() const;
    // Where on a screen of this size the camera draws, in pixels from the lower left: x, y, width,
    // height. The whole screen unless the camera keeps a fixed shape.
    glm::vec4 Viewport(glm::vec2 screenSize) const;
    // False on the bars around a fixed-shape picture.
    bool ViewportContains(glm::vec2 screen, glm::vec2 screenSize) const;
    glm::vec2 ViewSize(float aspect) const { return {ViewHeight() * aspect, ViewHeight()}; }
    glm::vec2 Center() const { return GetElement().WorldPosition(); }
    // Column-major orthographic projection for a viewport of this aspect ratio.
    glm::mat4 Projection(float aspect) const;
    // The projection on a screen of this size: its viewport's shape.
    glm::mat4 ScreenProjection(glm::vec2 screenSize) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen, glm::vec2 screenSize) const;
    glm::vec2 WorldToScreen(glm::vec2 world, glm::vec2 screenSize) const;

    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "Camera"; }
};

// Keeps its camera's picture at 16:9 on screens of any other shape, with black bars above and below
// on narrower screens and left and right on wider ones. It follows the screen, so a window made
// wider or taller keeps its picture whole.
class CameraLetterBox : public Component {
public:
    static constexpr float Aspect = 16.0f / 9.0f;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "CameraLetterBox"; }
};

glm::mat4 OrthoProjection(float left, float right, float bottom, float top);

// Makes the scene-level component types known to templates.
void RegisterSceneComponents();

}  // namespace pelloria
