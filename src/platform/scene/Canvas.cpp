#include "platform/scene/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace pelloria {

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    scaleFactor_ = expand ? std::exp2(std::min(logW, logH)) : std::exp2(logW + (logH - logW) * matchWidthOrHeight);
    canvasSize_ = {w / scaleFactor_, h / scaleFactor_};
    Element& e = GetElement();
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
        if (m->is_string()) expand = m->get<std::string>() == "expand";
        else if (m->is_number()) matchWidthOrHeight = m->get<float>();
    }
    sortingOrder = props.value("sortingOrder", sortingOrder);
}

float Camera::ViewHeight() const { return 2.0f * std::fabs(z) * std::tan(glm::radians(30.0f)); }

glm::mat4 OrthoProjection(float left, float right, float bottom, float top) {
    glm::mat4 m(1.0f);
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

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen, glm::vec2 screenSize) const {
    const glm::vec2 size = ViewSize(screenSize.x / std::max(1.0f, screenSize.y));
    return Center() + (screen / screenSize - glm::vec2(0.5f)) * size;
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world, glm::vec2 screenSize) const {
    const glm::vec2 size = ViewSize(screenSize.x / std::max(1.0f, screenSize.y));
    return ((world - Center()) / size + glm::vec2(0.5f)) * screenSize;
}

void Camera::Configure(const nlohmann::json& props) {
    z = props.value("z", z);
    depth = props.value("depth", depth);
    clear = props.value("clear", clear);
    if (auto c = props.find("clearColor"); c != props.end())
        if (auto col = ParseColor(*c)) clearColor = *col;
    if (auto r = props.find("renderRoots"); r != props.end() && r->is_array())
        for (auto& x : *r)
            if (x.is_string()) renderRoots.push_back(x.get<std::string>());
}

void RegisterSceneComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Canvas>("Canvas");
    r.Add<Camera>("Camera");
}

}  // namespace pelloria
