#pragma once
// Draws batches of textured triangles, in as few draw calls as keep the picture the same:
// - A draw call holds the draws of one program. For a program with material records (the game's
//   character and icon programs, see Program.h) every distinct material gets a record of its own
//   and up to Program::kBatchTextures textures are bound at once, so attachments with their own
//   colours, masks and atlas pages share a draw call. For a program with uniforms (the interface)
//   the draws of a call share one texture and equal values.
// - A draw joins the earliest call that can take it, starting from the last call that holds
//   anything it overlaps (measured on a coarse grid of the pass, so touching counts): what
//   overlaps keeps its order, what stands apart may go out earlier, so twenty characters standing
//   apart draw in the calls of one.
// A scissor change, a read-back and the end of a pass send everything. One dynamic vertex
// buffer, 16-bit indices.
//
// A frame: BeginFrame(drawable size), then one or more passes (screen or render target, each
// with its viewport and projection), each BeginPass ... draws ... EndPass.
#include <array>
#include <cstddef>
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

    // Call after presenting a frame: waits until at most `framesInFlight` presented frames are
    // still being drawn by the driver. Without a display nothing else ever waits for it (no
    // vertical sync), and the driver's queue of frames, with all their memory, grows without end.
    void LimitFramesInFlight(std::size_t framesInFlight);

private:
    // What goes into the vertex buffer: the caller's vertex and the quad's material record.
    struct BatchVertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f};
        glm::u8vec4 color{255, 255, 255, 255};
        std::uint16_t record = 0;
        std::uint16_t spare = 0;
    };
    // One draw call on its way.
    struct Batch {
        std::shared_ptr<const Program> program;
        // Programs with uniforms: the values and main texture of every draw in the call.
        std::optional<Material> material;
        std::shared_ptr<Texture> texture;
        // Programs with material records: the textures by unit, and the records.
        std::array<std::shared_ptr<Texture>, Program::kBatchTextures> textures{};
        int textureCount = 0;
        int recordCount = 0;
        std::vector<std::byte> records;
    std::vector<BatchVertex> vertices;
        std::vector<std::uint16_t> indices;
        // Where the call's data sits in this flush's buffers.
        std::size_t firstVertex = 0, firstIndex = 0, recordOffset = 0;
    };
    // Cells of the pass's overlap grid a draw covers, inclusive.
    struct CellRange {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    Renderer() = default;
    bool Setup();
    void Append(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, bool quads,
                const Material* material, const Texture* texture);
    // The record of `material` drawn with `texture` in `batch`: an equal last record, or a new one
    // when the batch has room for it and its textures. None when it has not.
    std::optional<std::uint16_t> AddRecord(Batch& batch, const Material& material, const Texture& texture);
    Batch& NewBatch(const Material& material, const Texture& texture);
    CellRange CellsOf(std::span<const Vertex> vertices) const;
    void DrawBatch(const Batch& batch);
    void BindTexture(int unit, const Texture& texture);
    void ResetBatches();
    void ApplyScissor();

    unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0, ubo_ = 0;
    int recordAlignment_ = 256;
    std::uint32_t session_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool inPass_ = false;
    PassDesc pass_{};
    int targetWidth_ = 0, targetHeight_ = 0;
    PixelRect viewport_{};
    std::vector<PixelRect> scissors_;

    std::optional<Material> uiMaterial_;
    std::shared_ptr<Texture> white_;
    std::vector<Batch> batches_;  // the first batchCount_ are in use; the rest keep their storage
    std::size_t batchCount_ = 0;
    // Per cell of the overlap grid: the last batch drawing there, valid while its epoch is current.
    struct Cell {
        std::uint32_t epoch = 0;
        int batch = -1;
    };
    std::vector<Cell> cells_;
    std::uint32_t epoch_ = 1;
    std::vector<std::byte> record_;  // the record being built
    std::vector<BatchVertex> uploadVertices_;
    std::vector<std::uint16_t> uploadIndices_;
    std::vector<std::byte> uploadRecords_;
    // Flush's view of the texture units (0 unknown); textures deleted between flushes free their names.
    std::array<unsigned int, Program::kBatchTextures> boundTextures_{};
    unsigned int boundProgram_ = 0;
    std::optional<BlendMode> boundBlend_;
    std::vector<Vertex> scratch_;  // sprite quads on their way in, reused to spare allocations
    std::vector<void*> framesInFlight_;  // fences of presented frames, oldest first
    RenderStats stats_{};
};

}  // namespace pelloria
