#pragma once
// Draws batches of textured triangles. Consecutive draws that share a program, textures and
// property values go out as one draw call; anything else (another material value, texture,
// scissor or pass) starts a new one. One dynamic vertex buffer, 16-bit indices.
//
// A frame: BeginFrame(drawable size), then one or more passes (screen or render target, each
// with its viewport and projection), each BeginPass ... draws ... EndPass.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"

namespace pelloria {

struct PassDesc {
    RenderTarget* target = nullptr;      // null: the screen
    PixelRect viewport{};                // in the target's pixels from its top-left; empty: all of it
    glm::mat4 projection{1.0f};          // pass units to clip space (orthographic)
    std::optional<glm::vec4> clearColor;  // clears the viewport first (straight RGBA)
};

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
};

class Renderer {
public:
    // Needs InitGl(). Null (logged) when the interface program is missing.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The screen's drawable size in pixels; counters start again from zero.
    void BeginFrame(int screenWidth, int screenHeight);
    void BeginPass(const PassDesc& pass);
    void EndPass();

    // `material` null: the plain interface program. `texture` null: the material's main texture,
    // else white. The texture must stay alive until the batch is flushed (end of pass).
    void DrawQuad(std::span<const Vertex, 4> corners, const Material* material, const Texture* texture);
    // Four vertices per quad, corners in order around the quad.
    void DrawQuads(std::span<const Vertex> vertices, const Material* material, const Texture* texture);
    // Indexed triangles; indices refer to `vertices`.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                       const Material* material, const Texture* texture);
    // The sprite's texture with AppendSpriteQuad / AppendNineSlice (nine-slice when it has a border).
    void DrawSprite(const Sprite& sprite, const CornerRect& rect, const glm::vec4& color, const Material* material = nullptr);
    void DrawNineSlice(const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                       const Material* material = nullptr, float borderScale = 1.0f);

    // Clips later draws to `area` (pass units, through the pass projection), intersected with the
    // scissor already pushed. Pop restores the previous one.
    void PushScissor(const CornerRect& area);
    void PopScissor();
    // The current clip in framebuffer pixels from the top-left, if any.
    std::optional<PixelRect> CurrentScissor() const;

    // Sends the pending batch.
    void Flush();

    // Since BeginFrame.
    int DrawCalls() const { return stats_.drawCalls; }
    const RenderStats& Stats() const { return stats_; }

    // The screen's pixels (top-down, alpha forced to 255, as screenshots want), after a flush.
    std::optional<Image> ReadScreen(const PixelRect& area = {});

private:
    Renderer() = default;
    bool Setup();
    void Append(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, bool quads,
                const Material* material, const Texture* texture);
    bool BatchMatches(const Material& material, const Texture* texture) const;
    void ApplyScissor();

    unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::uint32_t session_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool inPass_ = false;
    PassDesc pass_{};
    int targetWidth_ = 0, targetHeight_ = 0;
    PixelRect viewport_{};
    std::vector<PixelRect> scissors_;

    std::optional<Material> uiMaterial_;
    std::optional<Material> batchMaterial_;
    std::shared_ptr<Texture> batchTexture_;
    std::shared_ptr<Texture> white_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Vertex> scratch_;  // sprite quads on their way in, reused to spare allocations
    RenderStats stats_{};
};

}  // namespace pelloria
