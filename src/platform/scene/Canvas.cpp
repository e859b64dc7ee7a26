/*
 * Maps between layout units, world space and screen pixels. Canvas::FitScreen scales a canvas
 * element so that it covers the screen, while Camera derives its visible world area from its
 * distance and the aspect of its viewport. Projection, picking and the reverse mapping all start
 * from Camera::Viewport, so drawing and pointer positions agree even with bars at the edges.
 * CameraLetterBox switches those bars on and off by setting the camera's fixedAspect.
 */
#include "platform/scene/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace pelloria {

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    // At least one pixel, since log2 of zero would make the scale useless.
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // Blending logarithms makes the match a geometric mean. For a reference of 800x600 on a
    // 1600x600 screen, logW is 1 and logH is 0: a match of 0.5 gives a scale of about 1.41, while
    // expand takes the smaller, 1, so the whole reference area fits.
    scaleFactor_ = expand ? std::exp2(std::min(logW, logH)) : std::exp2(logW + (logH - logW) * matchWidthOrHeight);
    canvasSize_ = {w / scaleFactor_, h / scaleFactor_};
    Element& e = GetElement();
    // Overwrites the element's own placement on each call: centred on the screen, with one canvas
    // unit covering scaleFactor_ pixels.
    e.usesRect = true;
    e.anchorMin = e.anchorMax = {0.5f, 0.5f};
    e.pivot = {0.5f, 0.5f};
    e.sizeDelta = canvasSize_;
    e.anchoredPosition = {w * 0.5f, h * 0.5f};
    e.localRotation = 0;
    e.mirrorY = false;
    e.localScale = {scaleFactor_, scaleFactor_, 1.0f};
}

void Canvas::Configure(const nlohmann::json& props) {
    referenceResolution = JsonVec2(props.value("referenceResolution", nlohmann::json()), referenceResolution);
    if (auto m = props.find("match"); m != props.end()) {
        // A string only switches expand, and any string but "expand" turns it off. A number sets
        // the blend but leaves expand as it was.
        if (m->is_string()) expand = m->get<std::string>() == "expand";
        else if (m->is_number()) matchWidthOrHeight = m->get<float>();
    }
    sortingOrder = props.value("sortingOrder", sortingOrder);
}

// Height seen at distance |z| with a vertical angle of 60 degrees, of which 30 is half: z = -10
// gives about 11.55.
float Camera::ViewHeight() const { return 2.0f * std::fabs(z) * std::tan(glm::radians(30.0f)); }

glm::mat4 OrthoProjection(float left, float right, float bottom, float top) {
    glm::mat4 m(1.0f);
    // Indices are column first, so m[3] holds the translation. With left 0 and right 4, x = 0 maps
    // to -1 and x = 4 to 1.
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = -1.0f;
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    return m;
}

glm::mat4 Camera::Projection(float aspect) const {
    const glm::vec2 size = ViewSize(aspect);
    const glm::vec2 c = Center();
    return OrthoProjection(c.x - size.x * 0.5f, c.x + size.x * 0.5f, c.y - size.y * 0.5f, c.y + size.y * 0.5f);
}

glm::vec4 Camera::Viewport(glm::vec2 screenSize) const {
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    if (fixedAspect <= 0.0f) return {0, 0, screen.x, screen.y};
    // As fractions of the screen, then whole pixels: the bars on either side differ by a pixel at most.
    const float a = (screen.x / screen.y) / fixedAspect;
    glm::vec4 unit{0, 0, 1, 1};
    if (a < 1.0f) unit = {0, (1.0f - a) * 0.5f, 1, a};
    else unit = {(1.0f - 1.0f / a) * 0.5f, 0, 1.0f / a, 1};
    const glm::vec4 px{std::round(unit.x * screen.x), std::round(unit.y * screen.y), std::round(unit.z * screen.x),
                       std::round(unit.w * screen.y)};
    // The minimum of one pixel keeps the divisions by width and height in the callers valid.
    return {px.x, px.y, std::max(1.0f, px.z), std::max(1.0f, px.w)};
}

bool Camera::ViewportContains(glm::vec2 screen, glm::vec2 screenSize) const {
    if (fixedAspect <= 0.0f) return true;
    const glm::vec4 v = Viewport(screenSize);
    // The right and top edges are exclusive, so a viewport from 50 with width 100 holds x = 50 but
    // not 150.
    return screen.x >= v.x && screen.y >= v.y && screen.x < v.x + v.z && screen.y < v.y + v.w;
}

glm::mat4 Camera::ScreenProjection(glm::vec2 screenSize) const {
    const glm::vec4 v = Viewport(screenSize);
    return Projection(v.z / v.w);
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen, glm::vec2 screenSize) const {
    const glm::vec4 v = Viewport(screenSize);
    const glm::vec2 size = ViewSize(v.z / v.w);
    // Exact inverse of WorldToScreen; change both together. The viewport's middle maps to
    // Center().
    return Center() + ((screen - glm::vec2(v.x, v.y)) / glm::vec2(v.z, v.w) - glm::vec2(0.5f)) * size;
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world, glm::vec2 screenSize) const {
    const glm::vec4 v = Viewport(screenSize);
    const glm::vec2 size = ViewSize(v.z / v.w);
    return glm::vec2(v.x, v.y) + ((world - Center()) / size + glm::vec2(0.5f)) * glm::vec2(v.z, v.w);
}

void CameraLetterBox::OnEnable() {
    if (Camera* cam = GetElement().Find<Camera>()) {
        cam->fixedAspect = Aspect;
        cam->barColor = {0, 0, 0, 1};
    }
}

void CameraLetterBox::OnDisable() {
    // Zero makes Viewport use the whole screen again; an aspect set before OnEnable is not
    // restored.
    if (Camera* cam = GetElement().Find<Camera>()) cam->fixedAspect = 0.0f;
}

void Camera::Configure(const nlohmann::json& props) {
    z = props.value("z", z);
    depth = props.value("depth", depth);
    clear = props.value("clear", clear);
    if (auto c = props.find("clearColor"); c != props.end())
        if (auto col = ParseColor(*c)) clearColor = *col;
    // Names are appended, so configuring the same camera twice keeps the earlier roots.
    if (auto r = props.find("renderRoots"); r != props.end() && r->is_array())
        for (auto& x : *r)
            if (x.is_string()) renderRoots.push_back(x.get<std::string>());
}

void RegisterSceneComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Canvas>("Canvas");
    r.Add<Camera>("Camera");
    r.Add<CameraLetterBox>("CameraLetterBox");
}

}  // namespace pelloria
