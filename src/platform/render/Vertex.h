#pragma once
// What the interface tree and the skeleton hand to the renderer: positions in the pass's own units
// (the projection maps them), texture coordinates of the main texture, and a tint.
#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace pelloria {

inline glm::u8vec4 PackColor(const glm::vec4& c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

struct Vertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};

    Vertex() = default;
    Vertex(glm::vec2 p, glm::vec2 t, const glm::vec4& c = glm::vec4(1.0f)) : position(p), uv(t), color(PackColor(c)) {}
    Vertex(glm::vec2 p, glm::vec2 t, glm::u8vec4 c) : position(p), uv(t), color(c) {}
};
static_assert(sizeof(Vertex) == 20, "Vertex is uploaded as it is");

// A rectangle by its corners in the pass's units, whichever way y points: `top` is the y of the
// picture's upper edge (smaller than `bottom` in a y-down canvas, larger in a y-up world).
struct CornerRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Pixels of a framebuffer from its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace pelloria
