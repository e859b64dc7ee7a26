#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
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
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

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
}  // namespace

std::unique_ptr<Renderer> Renderer::Create() {
    if (!IsGlReady()) {
        Log::Error("Renderer: no GL context (InitGl first)");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Setup()) return nullptr;
    return renderer;
}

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
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl::BindVertexArray(0);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    return gl::GetError() == GL_NO_ERROR;
}

Renderer::~Renderer() {
    if (!gl::Alive(session_)) return;
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
}

void Renderer::BeginFrame(int screenWidth, int screenHeight) {
    if (inPass_) EndPass();
    screenWidth_ = std::max(0, screenWidth);
    screenHeight_ = std::max(0, screenHeight);
    stats_ = {};
}

void Renderer::BeginPass(const PassDesc& pass) {
    if (inPass_) EndPass();
    pass_ = pass;
    targetWidth_ = pass.target ? pass.target->Width() : screenWidth_;
    targetHeight_ = pass.target ? pass.target->Height() : screenHeight_;
    viewport_ = pass.viewport.Empty() ? PixelRect{0, 0, targetWidth_, targetHeight_} : pass.viewport;
    if (viewport_.Empty()) Log::WarningOnce("Renderer: a pass with nothing to draw into (BeginFrame sets the screen size)");
    gl::BindFramebuffer(GL_FRAMEBUFFER, pass.target ? pass.target->Framebuffer() : 0);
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
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(viewport_.x, targetHeight_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
        gl::ClearColor(c.r, c.g, c.b, c.a);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
    inPass_ = true;
}

void Renderer::EndPass() {
    if (!inPass_) return;
    Flush();
    scissors_.clear();
    gl::Disable(GL_SCISSOR_TEST);
    batchMaterial_.reset();
    batchTexture_.reset();
    inPass_ = false;
}

bool Renderer::BatchMatches(const Material& material, const Texture* texture) const {
    return batchMaterial_ && batchTexture_.get() == texture && batchMaterial_->ProgramPtr() == material.ProgramPtr() &&
           batchMaterial_->Values() == material.Values();
}

void Renderer::Append(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, bool quads,
                      const Material* material, const Texture* texture) {
    if (!inPass_) {
        Log::WarningOnce("Renderer: draw outside a pass ignored");
        return;
    }
    if (vertices.empty()) return;
    if (vertices.size() > kMaxBatchVertices) {
        if (quads) {
            // Split into pieces that fit the 16-bit indices, on quad boundaries.
            const std::size_t step = kMaxBatchVertices / 4 * 4;
            for (std::size_t at = 0; at < vertices.size(); at += step) {
                Append(vertices.subspan(at, std::min(step, vertices.size() - at)), {}, true, material, texture);
            }
        } else {
            Log::WarningOnce("Renderer: a mesh of more than 65535 vertices is not drawn");
        }
        return;
    }
    const Material& m = material ? *material : *uiMaterial_;
    if (texture == nullptr) texture = m.MainTexture() ? m.MainTexture().get() : white_.get();
    if (!BatchMatches(m, texture)) {
        Flush();
        batchMaterial_ = m;
        batchTexture_ = std::const_pointer_cast<Texture>(texture->shared_from_this());
    } else if (vertices_.size() + vertices.size() > kMaxBatchVertices) {
        Flush();
    }
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    if (quads) {
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
            for (std::uint16_t i : kQuadIndices) indices_.push_back(static_cast<std::uint16_t>(base + q + i));
        }
    } else if (indices.empty()) {
        for (std::size_t i = 0; i < vertices.size() / 3 * 3; ++i) indices_.push_back(static_cast<std::uint16_t>(base + i));
    } else {
        for (std::uint16_t i : indices) {
            if (i >= vertices.size()) {
                Log::WarningOnce("Renderer: triangle index out of range; mesh dropped");
                vertices_.resize(base);
                // Drop the indices of this mesh already added.
                while (!indices_.empty() && indices_.back() >= base) indices_.pop_back();
                return;
            }
            indices_.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
}

void Renderer::DrawQuad(std::span<const Vertex, 4> corners, const Material* material, const Texture* texture) {
    Append(corners, {}, true, material, texture);
}

void Renderer::DrawQuads(std::span<const Vertex> vertices, const Material* material, const Texture* texture) {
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
    scratch_.clear();
    AppendSpriteQuad(scratch_, sprite, rect, color);
    if (scratch_.size() == 4) DrawQuad(std::span<const Vertex, 4>(scratch_.data(), 4), material, sprite.texture.get());
}

void Renderer::DrawNineSlice(const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                             const Material* material, float borderScale) {
    scratch_.clear();
    AppendNineSlice(scratch_, sprite, rect, color, borderScale);
    DrawQuads(scratch_, material, sprite.texture.get());
}

void Renderer::Flush() {
    if (indices_.empty() || !batchMaterial_ || !gl::Alive(session_)) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    const Material& material = *batchMaterial_;
    const Program& program = material.GetProgram();
    gl::UseProgram(program.Handle());
    if (int location = program.EngineUniform("pl_Projection"); location >= 0) {
        gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(pass_.projection));
    }
    if (int location = program.EngineUniform("pl_MainTexPremultiplied"); location >= 0) {
        gl::Uniform1f(location, batchTexture_->IsPremultiplied() ? 1.0f : 0.0f);
    }
    const auto& properties = program.Properties();
    const auto& values = material.Values();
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
                const Texture* texture = static_cast<int>(i) == program.MainTextureIndex() ? batchTexture_.get()
                                                                                          : values[i].texture.get();
                if (texture == nullptr) texture = white_.get();
                gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(property.textureUnit));
                gl::BindTexture(GL_TEXTURE_2D, texture->Handle());
                break;
            }
        }
    }
    gl::ActiveTexture(GL_TEXTURE0);
    ApplyBlend(program.Blend());
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                   indices_.data(), GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    gl::BindVertexArray(0);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

void Renderer::PushScissor(const CornerRect& area) {
    if (!inPass_) {
        Log::WarningOnce("Renderer: scissor outside a pass ignored");
        return;
    }
    Flush();
    auto toPixels = [&](float x, float y) {
        const glm::vec4 clip = pass_.projection * glm::vec4(x, y, 0.0f, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        // Clip space up is the picture's top; pixels here count from the top.
        return glm::vec2(static_cast<float>(viewport_.x) + (clip.x / w + 1.0f) * 0.5f * static_cast<float>(viewport_.width),
                         static_cast<float>(viewport_.y) + (1.0f - clip.y / w) * 0.5f * static_cast<float>(viewport_.height));
    };
    const glm::vec2 a = toPixels(area.left, area.top);
    const glm::vec2 b = toPixels(area.right, area.bottom);
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    if (!scissors_.empty()) {
        const PixelRect& outer = scissors_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    scissors_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyScissor();
}

void Renderer::PopScissor() {
    if (scissors_.empty()) {
        Log::WarningOnce("Renderer: PopScissor without PushScissor");
        return;
    }
    Flush();
    scissors_.pop_back();
    ApplyScissor();
}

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

std::optional<Image> Renderer::ReadScreen(const PixelRect& area) {
    Flush();
    const PixelRect r = area.Empty() ? PixelRect{0, 0, screenWidth_, screenHeight_} : area;
    if (r.Empty() || r.x < 0 || r.y < 0 || r.x + r.width > screenWidth_ || r.y + r.height > screenHeight_) {
        Log::Error("Renderer: screen read-back outside the screen");
        return std::nullopt;
    }
    Image image(r.width, r.height);
    {
        gl::ScopedFramebuffer bind(0);
        gl::ReadRgba(r.x, screenHeight_ - r.y - r.height, r.width, r.height, image.Data());
    }
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("Renderer: screen read-back failed");
        return std::nullopt;
    }
    image.FlipVertically();
    image.ForceOpaque();
    return image;
}

}  // namespace pelloria
