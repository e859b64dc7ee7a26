/*
 * Collects quads and triangles into batches and sends them to OpenGL ES in as few draw calls as
 * the painting order allows. BeginFrame sets the screen size, BeginPass picks the target, viewport
 * and projection, and the draw methods all end in Append, which copies the vertices into a batch.
 * Nothing is drawn until Flush uploads the batches together and runs DrawBatch on them in order.
 * EndPass, a scissor change and a screen read-back flush first, because the waiting draws belong
 * to the state in force when they were given. A grid of cells stamped with the current epoch
 * records which batch last covered each place, and so how far back a new draw may go.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlBinders.h"
#include "platform/render/GlShared.h"
#include "platform/render/SpriteMesh.h"

namespace pelloria {
namespace {
// With at most 65535 vertices in a batch the highest index is 65534, which fits 16 bits and stays
// clear of 65535, the value GL reserves for primitive restart.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max();
// Two triangles that share the diagonal from corner 0 to corner 2, so the four corners must be
// given in order around the quad.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// The overlap grid: cells per side of the pass's clip space. Finer cells let more draws that stand
// apart join earlier calls; every draw marks the cells it covers.
constexpr int kGrid = 64;
// How many calls back a draw may join; bounds the search when a pass has many.
constexpr std::size_t kSearchWindow = 64;

// Sets the factors only; the additive blend equation they rely on is set by BeginPass.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            // Straight colour in, premultiplied colour left in the framebuffer: drawing over a
            // transparent render target keeps edges right when that target is shown again.
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Multiply:
            // The program outputs premultiplied colour: beneath * (1 - a + a * colour). Coverage
            // stays what lies beneath, so a decoration never shows where there is nothing to darken.
            gl::BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
    }
}

// A clip-space coordinate as a grid cell: beyond the pass it is the nearest edge cell, and a NaN
// widens the range to the whole grid.
int ToCell(float clip, bool high) {
    // Maps clip space -1..1 onto 0..64: a coordinate of 0 gives cell 32, and 1 gives 64, which the
    // upper bound below turns into 63.
    const float f = (clip + 1.0f) * 0.5f * static_cast<float>(kGrid);
    if (std::isnan(f)) return high ? kGrid - 1 : 0;
    // Both limits are tested as floats before the cast, since converting an infinite or huge float
    // to int is undefined.
    if (!(f >= 0.0f)) return 0;
    if (!(f < static_cast<float>(kGrid))) return kGrid - 1;
    return static_cast<int>(f);
}

// Turns a plain reference into shared ownership, so a batch can keep the texture alive until it is
// drawn. The texture must already be owned by a shared_ptr; otherwise shared_from_this throws.
std::shared_ptr<Texture> Share(const Texture& texture) {
    return std::const_pointer_cast<Texture>(texture.shared_from_this());
}
}  // namespace

// Needs a successful InitGl first. When Setup fails the half-built renderer is destroyed here and
// the caller gets null.
std::unique_ptr<Renderer> Renderer::Create() {
    if (!IsGlReady()) {
        Log::Error("Renderer: no GL context (InitGl first)");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Setup()) return nullptr;
    return renderer;
}

// The material is looked up before any GL object is made, so a missing program leaves nothing to
// delete. The index buffer is bound while the vertex array is, because the vertex array remembers
// that binding; the GL_ARRAY_BUFFER binding is not remembered, so Flush binds it again.
bool Renderer::Setup() {
    uiMaterial_ = Material::Create("Pelloria/UI");
    if (!uiMaterial_) {
        Log::Error("Renderer: the interface program \"Pelloria/UI\" is missing");
        return false;
    }
    white_ = gl::SharedResources()->white;
    session_ = gl::Session();
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::GenBuffers(1, &ubo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (GLuint attribute = 0; attribute < 4; ++attribute) gl::EnableVertexAttribArray(attribute);
    gl::BindVertexArray(0);
    GLint alignment = 256;
    gl::GetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // Flush divides by this value, so it must be at least 1.
    recordAlignment_ = std::max(alignment, 1);
    cells_.assign(static_cast<std::size_t>(kGrid * kGrid), Cell{});
    uploadVertices_.reserve(4096);
    uploadIndices_.reserve(6144);
    return gl::GetError() == GL_NO_ERROR;
}

// Object names mean something only in the session that made them. Once that session has ended they
// are dropped, since the same numbers could name other objects in a later context.
Renderer::~Renderer() {
    if (!gl::Alive(session_)) return;
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
    if (ubo_) gl::DeleteBuffers(1, &ubo_);
    for (void* fence : framesInFlight_) gl::DeleteSync(static_cast<GLsync>(fence));
}

// Puts a fence behind the GL commands issued so far and waits until no more than the given number
// are outstanding. With a limit of 2, the third call waits for the first call's fence; a limit of
// 0 counts as 1. Draws still waiting in batches are not behind the fence, so call it after
// EndPass.
void Renderer::LimitFramesInFlight(std::size_t framesInFlight) {
    if (!gl::Alive(session_)) return;
    framesInFlight_.push_back(gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (framesInFlight_.size() > std::max<std::size_t>(framesInFlight, 1)) {
        auto oldest = static_cast<GLsync>(framesInFlight_.front());
        // A second at most: a driver that never signals must not hang the game.
        gl::ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
        // The fence is dropped whether the wait succeeded or timed out, so the loop ends either
        // way.
        gl::DeleteSync(oldest);
        framesInFlight_.erase(framesInFlight_.begin());
    }
}

void Renderer::BeginFrame(int screenWidth, int screenHeight) {
    // The open pass is finished before the sizes change and the counters are cleared, so its draws
    // do not count towards the new frame.
    if (inPass_) EndPass();
    screenWidth_ = std::max(0, screenWidth);
    screenHeight_ = std::max(0, screenHeight);
    stats_ = {};
}

void Renderer::BeginPass(const PassDesc& pass) {
    // Must come before pass_ and the framebuffer change: the flush inside EndPass still draws with
    // the old projection into the old target.
    if (inPass_) EndPass();
    pass_ = pass;
    targetWidth_ = pass.target ? pass.target->Width() : screenWidth_;
    targetHeight_ = pass.target ? pass.target->Height() : screenHeight_;
    // An empty viewport stands for the whole target.
    viewport_ = pass.viewport.Empty() ? PixelRect{0, 0, targetWidth_, targetHeight_} : pass.viewport;
    if (viewport_.Empty()) Log::WarningOnce("Renderer: a pass with nothing to draw into (BeginFrame sets the screen size)");
    gl::BindFramebuffer(GL_FRAMEBUFFER, pass.target ? pass.target->Framebuffer() : 0);
    // Viewports count from the top of the picture and GL counts from the bottom. In a target 600
    // high, a viewport at y 100 with height 200 starts at GL row 300.
    gl::Viewport(viewport_.x, targetHeight_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    scissors_.clear();
    if (pass.clearColor) {
        glm::vec4 c = *pass.clearColor;
        // A render target holds premultiplied colour.
        if (pass.target) c = glm::vec4(glm::vec3(c) * c.a, c.a);
        // A clear ignores the viewport but obeys the scissor, so the scissor keeps it from wiping
        // the rest of the target.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(viewport_.x, targetHeight_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
        gl::ClearColor(c.r, c.g, c.b, c.a);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
    inPass_ = true;
}

void Renderer::EndPass() {
    // Does nothing without an open pass. Otherwise the flush comes before the scissor is lifted,
    // so the last draws are still clipped.
    if (!inPass_) return;
    Flush();
    scissors_.clear();
    gl::Disable(GL_SCISSOR_TEST);
    inPass_ = false;
}

// Finds the inclusive range of grid cells a draw may touch: the bounding box of its vertices is
// projected and the box around the four results is taken. The range may be larger than the
// drawing, which costs a chance to share a call but keeps the order right.
Renderer::CellRange Renderer::CellsOf(std::span<const Vertex> vertices) const {
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    constexpr CellRange everywhere{0, 0, kGrid - 1, kGrid - 1};
    glm::vec2 clipLo(std::numeric_limits<float>::infinity()), clipHi(-std::numeric_limits<float>::infinity());
    for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        const glm::vec4 clip = pass_.projection * glm::vec4(corner, 0.0f, 1.0f);
        // Behind or on the eye plane the division gives no usable box, so the draw counts as
        // covering everything. Written as a negation, the test catches a NaN as well.
        if (!(clip.w > 0.0f)) return everywhere;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        clipLo = glm::min(clipLo, ndc);
        clipHi = glm::max(clipHi, ndc);
    }
    // The high edge is part of the range: x from -0.5 to 0 covers cells 16 to 32, so draws that
    // meet exactly on a cell border are treated as overlapping.
    return {ToCell(clipLo.x, false), ToCell(clipLo.y, false), ToCell(clipHi.x, true), ToCell(clipHi.y, true)};
}

// Builds the material's record in record_, turning textures into unit numbers, and gives back its
// index in the batch. When textures or records run out it returns nothing and leaves the batch as
// it was, so Append can try it on one candidate after another.
std::optional<std::uint16_t> Renderer::AddRecord(Batch& batch, const Material& material, const Texture& texture) {
    const Program& program = material.GetProgram();
    const auto& properties = program.Properties();
    const auto& values = material.Values();
    // Zeroing also fills the std140 gaps between members; leftover bytes there would make equal
    // records compare as different.
    record_.assign(static_cast<std::size_t>(program.RecordSize()), std::byte{0});
    // Units for the textures the batch lacks are taken only once the record is sure to fit.
    std::array<const Texture*, Program::kBatchTextures> added{};
    int addedCount = 0;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const ProgramProperty& property = properties[i];
        std::byte* at = record_.data() + property.offset;
        switch (property.type) {
            case PropertyType::Float:
                std::memcpy(at, &values[i].vector.x, sizeof(float));
                break;
            case PropertyType::Vector:
                std::memcpy(at, glm::value_ptr(values[i].vector), 4 * sizeof(float));
                break;
            case PropertyType::Texture: {
                // The main texture comes from the draw, already settled by Append, and not from
                // the material's value list.
                const Texture* t = static_cast<int>(i) == program.MainTextureIndex() ? &texture : values[i].texture.get();
                if (t == nullptr) t = white_.get();
                std::int32_t unit = -1;
                // Units the batch already has are searched first, then the ones this record is
                // adding. With 6 textures bound, two new ones get units 6 and 7, and a third makes
                // the record fail.
                for (int u = 0; u < batch.textureCount && unit < 0; ++u) {
                    if (batch.textures[static_cast<std::size_t>(u)].get() == t) unit = u;
                }
                for (int a = 0; a < addedCount && unit < 0; ++a) {
                    if (added[static_cast<std::size_t>(a)] == t) unit = batch.textureCount + a;
                }
                if (unit < 0) {
                    if (batch.textureCount + addedCount >= Program::kBatchTextures) return std::nullopt;
                    unit = batch.textureCount + addedCount;
                    added[static_cast<std::size_t>(addedCount++)] = t;
                }
                std::memcpy(at, &unit, sizeof unit);
                break;
            }
        }
    }
    const std::size_t size = record_.size();
    // Only the last record is compared, so a run of quads with one material shares a record, while
    // materials in the order A, B, A take three. A record that adds a texture holds a unit number
    // no earlier record has and cannot match.
    if (batch.recordCount > 0 && addedCount == 0 &&
        std::memcmp(batch.records.data() + batch.records.size() - size, record_.data(), size) == 0) {
        return static_cast<std::uint16_t>(batch.recordCount - 1);
    }
    // Tested after the reuse above, so a batch with no records left still accepts more quads of
    // its last material.
    if (batch.recordCount >= program.RecordCapacity()) return std::nullopt;
    // Appended in the order the unit numbers were handed out, which makes the numbers in the
    // record true.
    for (int a = 0; a < addedCount; ++a) {
        batch.textures[static_cast<std::size_t>(batch.textureCount++)] = Share(*added[static_cast<std::size_t>(a)]);
    }
    batch.records.insert(batch.records.end(), record_.begin(), record_.end());
    return static_cast<std::uint16_t>(batch.recordCount++);
}

// Takes the next cleared slot, reusing the storage of earlier flushes. Growing batches_ may move
// its elements, so pointers and references to other batches must not be held across this call. For
// programs with records the values and textures are added later by AddRecord.
Renderer::Batch& Renderer::NewBatch(const Material& material, const Texture& texture) {
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[batchCount_++];
    batch.program = material.ProgramPtr();
    if (!batch.program->HasRecords()) {
        batch.material = material;
        batch.texture = Share(texture);
    }
    return batch;
}

// The one path into the batches. It rejects or splits what cannot fit, settles material and
// texture, and then looks for the earliest batch that can take the draw without putting it beneath
// something it should cover. If none can, it opens a new one, and finally copies the vertices and
// writes indices relative to the batch.
void Renderer::Append(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, bool quads,
                      const Material* material, const Texture* texture) {
    if (!inPass_) {
        Log::WarningOnce("Renderer: draw outside a pass ignored");
        return;
    }
    if (vertices.empty()) return;
    // A page whose pixels are still to come starts decoding now, beside the others of this pass.
    if (texture) texture->Request();
    if (material) {
        if (material->MainTexture()) material->MainTexture()->Request();
        for (const Material::Value& v : material->Values())
            if (v.texture) v.texture->Request();
    }
    if (vertices.size() > kMaxBatchVertices) {
        if (quads) {
            // Split into pieces that fit the 16-bit indices, on quad boundaries.
            const std::size_t step = kMaxBatchVertices / 4 * 4;
            // The step is 65532, so 70000 vertices become pieces of 65532 and 4468. Each piece is
            // within the limit, so the recursion goes one level deep.
            for (std::size_t at = 0; at < vertices.size(); at += step) {
                Append(vertices.subspan(at, std::min(step, vertices.size() - at)), {}, true, material, texture);
            }
        } else {
            Log::WarningOnce("Renderer: a mesh of more than 65535 vertices is not drawn");
        }
        return;
    }
    if (!quads && !indices.empty()) {
        // Checked before any batch is touched. An index past this mesh's own vertices would, once
        // the base is added, pick up vertices of another draw in the batch.
        for (std::uint16_t i : indices) {
            if (i >= vertices.size()) {
                Log::WarningOnce("Renderer: triangle index out of range; mesh dropped");
                return;
            }
        }
    }
    const Material& m = material ? *material : *uiMaterial_;
    // The texture named by the draw wins, then the material's main texture, then plain white, so
    // the pointer is valid from here on.
    if (texture == nullptr) texture = m.MainTexture() ? m.MainTexture().get() : white_.get();
    const Program& program = m.GetProgram();

    // The first call that can take the draw, from the last one drawing where it draws.
    const CellRange cells = CellsOf(vertices);
    // The highest batch that has drawn in any of these cells since the last reset, or -1 for none.
    // Cells stamped with an older epoch count as empty.
    int last = -1;
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            const Cell& cell = cells_[static_cast<std::size_t>(y * kGrid + x)];
            if (cell.epoch == epoch_) last = std::max(last, cell.batch);
        }
    }
    // Joining batch `last` itself is fine, as the draw lands after what is already in it. If the
    // cells were last covered by batch 3, batches 3 and later are candidates; if they are empty,
    // the search may start at 0.
    std::size_t from = static_cast<std::size_t>(std::max(last, 0));
    // With 100 batches open the search starts no earlier than batch 36. Raising the start is
    // harmless to the order; lowering it below `last` would not be.
    if (batchCount_ > kSearchWindow) from = std::max(from, batchCount_ - kSearchWindow);
    Batch* batch = nullptr;
    std::uint16_t record = 0;
    for (std::size_t i = from; i < batchCount_ && batch == nullptr; ++i) {
        Batch& candidate = batches_[i];
        // The blend mode belongs to the program, so batches of the same program also blend alike.
        if (candidate.program.get() != &program || candidate.vertices.size() + vertices.size() > kMaxBatchVertices) continue;
        if (program.HasRecords()) {
            if (auto r = AddRecord(candidate, m, *texture)) {
                record = *r;
                batch = &candidate;
            }
        } else if (candidate.texture.get() == texture && candidate.material->Values() == m.Values()) {
            // Uniforms hold for a whole draw call, so this batch qualifies only because its
            // texture and its property values equal the draw's.
            batch = &candidate;
        }
    }
    if (batch == nullptr) {
        batch = &NewBatch(m, *texture);
        if (program.HasRecords()) {
            // A fresh call has room: programs have at most as many textures as a call binds.
            record = AddRecord(*batch, m, *texture).value_or(0);
        }
    }
    const int index = static_cast<int>(batch - batches_.data());
    // The chosen batch is never below one already stamped in these cells, so a cell's batch number
    // only rises within an epoch. The search above depends on that.
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) cells_[static_cast<std::size_t>(y * kGrid + x)] = {epoch_, index};
    }

    // The size check on candidates keeps the total within 65535, so the base and the indices built
    // from it fit 16 bits.
    const auto base = static_cast<std::uint16_t>(batch->vertices.size());
    batch->vertices.resize(batch->vertices.size() + vertices.size());
    BatchVertex* to = batch->vertices.data() + base;
    // The record index is repeated in each vertex; it reaches the shader as attribute 3 and
    // selects the material there.
    for (const Vertex& v : vertices) *to++ = {v.position, v.uv, v.color, record, 0};
    auto& out = batch->indices;
    if (quads) {
        const std::size_t first = out.size();
        out.resize(first + vertices.size() / 4 * 6);
        std::uint16_t* at = out.data() + first;
        // With base 8, the second quad (q = 4) gets the indices 12, 13, 14, 12, 14, 15.
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
            for (std::uint16_t i : kQuadIndices) *at++ = static_cast<std::uint16_t>(base + q + i);
        }
    } else if (indices.empty()) {
        // Without indices, each three vertices in a row form a triangle and a remainder is left
        // out: 7 vertices give 6 indices.
        for (std::size_t i = 0; i < vertices.size() / 3 * 3; ++i) out.push_back(static_cast<std::uint16_t>(base + i));
    } else {
        for (std::uint16_t i : indices) out.push_back(static_cast<std::uint16_t>(base + i));
    }
}

void Renderer::DrawQuad(std::span<const Vertex, 4> corners, const Material* material, const Texture* texture) {
    Append(corners, {}, true, material, texture);
}

void Renderer::DrawQuads(std::span<const Vertex> vertices, const Material* material, const Texture* texture) {
    // Vertices beyond the last full quad are cut off: 10 become 8, and fewer than 4 draw nothing.
    Append(vertices.first(vertices.size() / 4 * 4), {}, true, material, texture);
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                             const Material* material, const Texture* texture) {
    Append(vertices, indices, false, material, texture);
}

void Renderer::DrawSprite(const Sprite& sprite, const CornerRect& rect, const glm::vec4& color, const Material* material) {
    if (sprite.HasBorder()) {
        DrawNineSlice(sprite, rect, color, material);
        return;
    }
    // The scratch list can be reused for each sprite because Append copies the vertices before it
    // returns.
    scratch_.clear();
    AppendSpriteQuad(scratch_, sprite, rect, color);
    // Anything other than exactly four vertices draws nothing, which also keeps the fixed-size
    // span valid.
    if (scratch_.size() == 4) DrawQuad(std::span<const Vertex, 4>(scratch_.data(), 4), material, sprite.texture.get());
}

void Renderer::DrawNineSlice(const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                             const Material* material, float borderScale) {
    scratch_.clear();
    AppendNineSlice(scratch_, sprite, rect, color, borderScale);
    DrawQuads(scratch_, material, sprite.texture.get());
}

// Uploads all batches in one go, draws them in order and empties them. When the GL session has
// ended the waiting draws are discarded without touching GL.
void Renderer::Flush() {
    if (batchCount_ == 0 || !gl::Alive(session_)) {
        ResetBatches();
        return;
    }
    // One upload for every call: vertices, indices, and the records, each call's at an offset
    // the GL accepts. A call's range spans a whole block of records (GL ES asks for that) and may
    // run into the next call's records, which the call never reads.
    uploadVertices_.clear();
    uploadIndices_.clear();
    uploadRecords_.clear();
    std::size_t recordsEnd = 0;
    const auto alignment = static_cast<std::size_t>(recordAlignment_);
    for (std::size_t i = 0; i < batchCount_; ++i) {
        Batch& batch = batches_[i];
        // Indices start from zero in each batch, and OpenGL ES 3.0 has no draw call with a base
        // vertex, so DrawBatch uses this position to shift the attribute pointers instead.
        batch.firstVertex = uploadVertices_.size();
        batch.firstIndex = uploadIndices_.size();
        uploadVertices_.insert(uploadVertices_.end(), batch.vertices.begin(), batch.vertices.end());
        uploadIndices_.insert(uploadIndices_.end(), batch.indices.begin(), batch.indices.end());
        if (batch.program->ReadsRecords()) {
            // Rounds up to the next allowed offset: with an alignment of 256, a size of 300 gives
            // 512.
            batch.recordOffset = (uploadRecords_.size() + alignment - 1) / alignment * alignment;
            uploadRecords_.resize(batch.recordOffset);
            uploadRecords_.insert(uploadRecords_.end(), batch.records.begin(), batch.records.end());
            const auto block = static_cast<std::size_t>(batch.program->RecordSize() * batch.program->RecordCapacity());
            recordsEnd = std::max(recordsEnd, batch.recordOffset + block);
        }
    }
    // Lengthens the buffer so that the last range, which spans a full block, still ends inside it.
    // An offset of 512 with a block of 1024 needs at least 1536 bytes.
    uploadRecords_.resize(std::max(recordsEnd, uploadRecords_.size()));

    // The vertex array comes first: binding it brings back ibo_ as the index buffer that the
    // upload below writes to.
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadVertices_.size() * sizeof(BatchVertex)),
                   uploadVertices_.data(), GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadIndices_.size() * sizeof(std::uint16_t)),
                   uploadIndices_.data(), GL_STREAM_DRAW);
    if (!uploadRecords_.empty()) {
        gl::BindBuffer(GL_UNIFORM_BUFFER, ubo_);
        gl::BufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(uploadRecords_.size()), uploadRecords_.data(),
                       GL_STREAM_DRAW);
    }
    // Other code may have changed the GL bindings since the last flush, so the remembered state is
    // forgotten and the first batch sets everything again.
    boundTextures_.fill(0);
    boundProgram_ = 0;
    boundBlend_.reset();
    for (std::size_t i = 0; i < batchCount_; ++i) DrawBatch(batches_[i]);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(0);
    // Comes after the drawing, because the batches hold the shared pointers that keep their
    // textures and programs alive.
    ResetBatches();
}

// Skips the GL calls when the unit already holds the texture. Units from 8 up are not remembered
// and are bound each time.
void Renderer::BindTexture(int unit, const Texture& texture) {
    const bool known = unit < Program::kBatchTextures;
    if (known && boundTextures_[static_cast<std::size_t>(unit)] == texture.Handle()) return;
    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl::BindTexture(GL_TEXTURE_2D, texture.Handle());
    if (known) boundTextures_[static_cast<std::size_t>(unit)] = texture.Handle();
}

// Issues one draw call from the buffers Flush has just filled, changing only the program, textures
// and blending that differ from the batch before.
void Renderer::DrawBatch(const Batch& batch) {
    const Program& program = *batch.program;
    if (boundProgram_ != program.Handle()) {
        gl::UseProgram(program.Handle());
        boundProgram_ = program.Handle();
        // Sending the projection once per program switch is enough, because it cannot change
        // within a flush: BeginPass ends the old pass before storing a new one.
        if (int location = program.EngineUniform("pl_Projection"); location >= 0) {
            gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(pass_.projection));
        }
    }
    if (program.HasRecords()) {
        // Units the call does not use hold white, never a texture drawn into by this pass.
        for (int unit = 0; unit < Program::kBatchTextures; ++unit) {
            BindTexture(unit, unit < batch.textureCount ? *batch.textures[static_cast<std::size_t>(unit)] : *white_);
        }
        if (program.ReadsRecords()) {
            // Binds the full declared block, not just the records in use, starting at this batch's
            // aligned offset.
            gl::BindBufferRange(GL_UNIFORM_BUFFER, Program::kRecordBinding, ubo_, static_cast<GLintptr>(batch.recordOffset),
                                static_cast<GLsizeiptr>(program.RecordSize() * program.RecordCapacity()));
        }
    } else {
        if (int location = program.EngineUniform("pl_MainTexPremultiplied"); location >= 0) {
            gl::Uniform1f(location, batch.texture->IsPremultiplied() ? 1.0f : 0.0f);
        }
        const auto& properties = program.Properties();
        const auto& values = batch.material->Values();
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const auto& property = properties[i];
            switch (property.type) {
                case PropertyType::Float:
                    if (property.location >= 0) gl::Uniform1f(property.location, values[i].vector.x);
                    break;
                case PropertyType::Vector:
                    if (property.location >= 0) gl::Uniform4fv(property.location, 1, glm::value_ptr(values[i].vector));
                    break;
                case PropertyType::Texture: {
                    const Texture* texture = static_cast<int>(i) == program.MainTextureIndex() ? batch.texture.get()
                                                                                              : values[i].texture.get();
                    // A property without a texture samples white, so a shader that multiplies by
                    // it is unaffected.
                    if (property.textureUnit >= 0) BindTexture(property.textureUnit, texture ? *texture : *white_);
                    break;
                }
            }
        }
    }
    // boundBlend_ is empty at the start of a flush and differs from any mode, so the first batch
    // sets the blending.
    if (boundBlend_ != program.Blend()) {
        ApplyBlend(program.Blend());
        boundBlend_ = program.Blend();
    }
    const std::size_t base = batch.firstVertex * sizeof(BatchVertex);
    auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(offsetof(BatchVertex, position)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(offsetof(BatchVertex, uv)));
    // Colour bytes are normalised, so 255 arrives in the shader as 1.0.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), at(offsetof(BatchVertex, color)));
    // The integer form of the call is required: the shader reads this attribute as a uint, and the
    // plain form would convert it to float.
    gl::VertexAttribIPointer(3, 1, GL_UNSIGNED_SHORT, sizeof(BatchVertex), at(offsetof(BatchVertex, record)));
    // The last argument is a byte offset into the index buffer: a first index of 12 means byte 24.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint16_t)));
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(batch.vertices.size());
}

// Releases the textures, programs and materials but keeps the vectors' capacity, so later frames
// rarely allocate. NewBatch relies on the slots being empty.
void Renderer::ResetBatches() {
    for (std::size_t i = 0; i < batchCount_; ++i) {
        Batch& batch = batches_[i];
        batch.program.reset();
        batch.material.reset();
        batch.texture.reset();
        for (int unit = 0; unit < batch.textureCount; ++unit) batch.textures[static_cast<std::size_t>(unit)].reset();
        batch.textureCount = 0;
        batch.recordCount = 0;
        batch.records.clear();
        batch.vertices.clear();
        batch.indices.clear();
    }
    batchCount_ = 0;
    // A new epoch forgets every cell at once.
    if (++epoch_ == 0) {
        // After the counter wraps, very old stamps could match a new epoch, so the cells are
        // really wiped this once.
        std::fill(cells_.begin(), cells_.end(), Cell{});
        epoch_ = 1;
    }
}

// Narrows drawing to an area given in the pass's own coordinates, until the matching PopScissor.
// The flush comes first, so draws already waiting are not clipped by the new rectangle.
void Renderer::PushScissor(const CornerRect& area) {
    if (!inPass_) {
        Log::WarningOnce("Renderer: scissor outside a pass ignored");
        return;
    }
    Flush();
    // In a viewport of 800 by 600 at the origin, clip position (0.5, 0.5) becomes pixel (600,
    // 150). A w of 0 is replaced by 1 to avoid dividing by zero.
    auto toPixels = [&](float x, float y) {
        const glm::vec4 clip = pass_.projection * glm::vec4(x, y, 0.0f, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        // Clip space up is the picture's top; pixels here count from the top.
        return glm::vec2(static_cast<float>(viewport_.x) + (clip.x / w + 1.0f) * 0.5f * static_cast<float>(viewport_.width),
                         static_cast<float>(viewport_.y) + (1.0f - clip.y / w) * 0.5f * static_cast<float>(viewport_.height));
    };
    const glm::vec2 a = toPixels(area.left, area.top);
    const glm::vec2 b = toPixels(area.right, area.bottom);
    // Taking the smaller and larger value keeps the rectangle the right way round when the
    // projection mirrors an axis.
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    // A nested area can only shrink the outer one: 80..150 inside 0..100 leaves 80..100.
    if (!scissors_.empty()) {
        const PixelRect& outer = scissors_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Areas that do not meet get size 0, which hides everything and avoids the negative size GL
    // rejects. The entry is still pushed, so pushes and pops stay paired.
    scissors_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyScissor();
}

void Renderer::PopScissor() {
    if (scissors_.empty()) {
        Log::WarningOnce("Renderer: PopScissor without PushScissor");
        return;
    }
    // Draws made inside the area must go out while its rectangle still applies.
    Flush();
    scissors_.pop_back();
    ApplyScissor();
}

// In target pixels counted from the top, already cut by the enclosing areas; none when nothing is
// clipped.
std::optional<PixelRect> Renderer::CurrentScissor() const {
    if (scissors_.empty()) return std::nullopt;
    return scissors_.back();
}

void Renderer::ApplyScissor() {
    if (scissors_.empty()) {
        gl::Disable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = scissors_.back();
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(r.x, targetHeight_ - r.y - r.height, r.width, r.height);
}

// Reads the default framebuffer, with an empty area meaning the whole screen. The flush puts
// waiting draws into the picture if the open pass draws to the screen.
std::optional<Image> Renderer::ReadScreen(const PixelRect& area) {
    Flush();
    const PixelRect r = area.Empty() ? PixelRect{0, 0, screenWidth_, screenHeight_} : area;
    if (r.Empty() || r.x < 0 || r.y < 0 || r.x + r.width > screenWidth_ || r.y + r.height > screenHeight_) {
        Log::Error("Renderer: screen read-back outside the screen");
        return std::nullopt;
    }
    Image image(r.width, r.height);
    {
        // The inner block ends the binder's life right after the read, so an open pass gets its
        // own framebuffer back.
        gl::ScopedFramebuffer bind(0);
        // The area counts from the top and GL from the bottom: the top 100 rows of a 600-high
        // screen start at GL row 500.
        gl::ReadRgba(r.x, screenHeight_ - r.y - r.height, r.width, r.height, image.Data());
    }
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("Renderer: screen read-back failed");
        return std::nullopt;
    }
    // GL delivers the bottom row first, while an Image stores the top row first.
    image.FlipVertically();
    image.ForceOpaque();
    return image;
}

}  // namespace pelloria
