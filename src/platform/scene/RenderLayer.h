#pragma once
// The drawing layers of the loaded scenes: which trees reach the screen, in which order, and how
// each one's world space maps to it. Drawing goes through them back to front, pointer hits front
// to back.
#include <vector>

#include <glm/glm.hpp>

namespace pelloria {

class Element;
class Camera;

// One drawing layer: a root element and how its world space maps to the screen.
struct RenderLayer {
    Element* root = nullptr;
    Camera* camera = nullptr;  // null: a screen canvas (world space = screen pixels)
    glm::mat4 projection{1.0f};
};

// The layers in drawing order (cameras by depth, then screen canvases by sorting order).
std::vector<RenderLayer> CollectLayers(glm::vec2 screenSize);
// The layers of cameras that draw into a target instead of the screen, by depth; each projection
// follows its target's own aspect.
std::vector<RenderLayer> CollectTargetLayers();

}  // namespace pelloria
