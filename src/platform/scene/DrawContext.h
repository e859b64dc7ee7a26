#pragma once
// What a component draws with: the renderer, the element's world matrix and the alpha of the
// groups above it. Positions are in the element's own rect space; the context maps them.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Vertex.h"
#include "platform/scene/Element.h"

namespace pelloria {

class Material;
class Texture;
class Camera;

class DrawContext {
public:
    DrawContext(Renderer& renderer, const glm::mat4& projection) : renderer_(renderer), projection_(projection) {}

    Renderer& GetRenderer() { return renderer_; }
    const glm::mat3& Matrix() const { return matrix_; }
    float Alpha() const { return alpha_; }
    const glm::mat4& Projection() const { return projection_; }
    Camera* camera = nullptr;  // the camera of this pass, when it is a world pass

    // `rect` in local units (y up). Sliced draws a nine-slice when the sprite has a border.
    void DrawSprite(const Sprite& sprite, const Rect& rect, const glm::vec4& color, const Material* material = nullptr,
                    bool sliced = false, float borderScale = 1.0f);
    // A texture with explicit texture coordinates (uv0 = lower-left, uv1 = upper-right of the rect).
    void DrawTexture(const Texture& texture, const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
                     const Material* material = nullptr);
    // A plain tinted rectangle.
    void DrawRect(const Rect& rect, const glm::vec4& color);
    // Vertices already in local units.
    void DrawLocalQuads(std::vector<Vertex>& verts, const Material* material, const Texture* texture);

    // Draws an element and its subtree (skipping inactive parts), clipping under masks.
    void DrawTree(Element& e);

    // Draws every layer of the loaded scenes onto the screen: cameras and canvases in order.
    static void DrawLayers(Renderer& renderer, glm::ivec2 screen, glm::vec4 clearColor);

private:
    void Transform(std::vector<Vertex>& verts) const;
    Renderer& renderer_;
    glm::mat4 projection_;
    glm::mat3 matrix_{1.0f};
    float alpha_ = 1.0f;
    std::vector<Vertex> scratch_;
};

}  // namespace pelloria
