/*
 * Walks the element tree of each layer and turns what its components draw into quads for the
 * renderer. DrawLayers opens a pass per layer, camera targets first and the screen after, and
 * gives each pass a new context whose DrawTree recurses from the layer's root. On the way down
 * matrix_ and alpha_ gather the transforms and group alphas, and components call back into the
 * drawing helpers. Those map vertices by matrix_ and submit them, so their result depends on where
 * DrawTree stands at that moment.
 */
#include "platform/scene/DrawContext.h"

#include <algorithm>

#include "platform/render/SpriteMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/RenderLayer.h"

namespace pelloria {

void DrawContext::Transform(std::vector<Vertex>& verts) const {
    for (auto& v : verts) {
        const glm::vec3 p = matrix_ * glm::vec3(v.position, 1.0f);
        v.position = {p.x, p.y};
    }
}

void DrawContext::DrawSprite(const Sprite& sprite, const Rect& rect, const glm::vec4& color, const Material* material,
                             bool sliced, float borderScale) {
    if (!sprite.texture) return;
    scratch_.clear();
    // The corners go in as left, top, right, bottom with y up: a rect at (-50, -20) of size 100 x
    // 40 becomes -50, 20, 50, -20.
    const CornerRect cr{rect.x, rect.y + rect.height, rect.x + rect.width, rect.y};
    glm::vec4 c = color;
    c.a *= alpha_;
    if (c.a <= 0.0f) return;
    if (sliced && sprite.HasBorder()) {
        AppendNineSlice(scratch_, sprite, cr, c, borderScale);
    } else {
        AppendSpriteQuad(scratch_, sprite, cr, c);
    }
    Transform(scratch_);
    renderer_.DrawQuads(scratch_, material, sprite.texture.get());
}

void DrawContext::DrawTexture(const Texture& texture, const Rect& rect, glm::vec2 uv0, glm::vec2 uv1,
                              const glm::vec4& color, const Material* material) {
    glm::vec4 c = color;
    c.a *= alpha_;
    if (c.a <= 0.0f) return;
    scratch_.clear();
    // Top-left, top-right, bottom-right, bottom-left; textures are top-down unless drawn into.
    float vTop = uv1.y, vBottom = uv0.y;
    if (!texture.IsBottomUp()) {
        // The caller's v grows upwards while these textures are stored from the top row down, so v
        // is flipped: uv0.y 0.25 and uv1.y 1 give vTop 0 and vBottom 0.75.
        vTop = 1.0f - uv1.y;
        vBottom = 1.0f - uv0.y;
    }
    scratch_.emplace_back(glm::vec2(rect.x, rect.y + rect.height), glm::vec2(uv0.x, vTop), c);
    scratch_.emplace_back(glm::vec2(rect.x + rect.width, rect.y + rect.height), glm::vec2(uv1.x, vTop), c);
    scratch_.emplace_back(glm::vec2(rect.x + rect.width, rect.y), glm::vec2(uv1.x, vBottom), c);
    scratch_.emplace_back(glm::vec2(rect.x, rect.y), glm::vec2(uv0.x, vBottom), c);
    Transform(scratch_);
    renderer_.DrawQuads(scratch_, material, &texture);
}

void DrawContext::DrawRect(const Rect& rect, const glm::vec4& color) {
    glm::vec4 c = color;
    c.a *= alpha_;
    if (c.a <= 0.0f) return;
    scratch_.clear();
    scratch_.emplace_back(glm::vec2(rect.x, rect.y + rect.height), glm::vec2(0, 0), c);
    scratch_.emplace_back(glm::vec2(rect.x + rect.width, rect.y + rect.height), glm::vec2(1, 0), c);
    scratch_.emplace_back(glm::vec2(rect.x + rect.width, rect.y), glm::vec2(1, 1), c);
    scratch_.emplace_back(glm::vec2(rect.x, rect.y), glm::vec2(0, 1), c);
    Transform(scratch_);
    renderer_.DrawQuads(scratch_, nullptr, nullptr);
}

// Transforms the caller's vertices in place, so the vector must be refilled before it is drawn
// again. The group alpha is not multiplied in here; a caller that wants it takes it from Alpha().
void DrawContext::DrawLocalQuads(std::vector<Vertex>& verts, const Material* material, const Texture* texture) {
    Transform(verts);
    renderer_.DrawQuads(verts, material, texture);
}

void DrawContext::DrawLayers(Renderer& r, glm::ivec2 screen, glm::vec4 clearColor) {
    r.BeginFrame(screen.x, screen.y);
    // Pictures drawn by cameras into targets come first, so the screen shows this frame's.
    std::vector<const RenderTarget*> clearedTargets;
    for (auto& layer : CollectTargetLayers()) {
        PassDesc pass;
        pass.target = layer.camera->targetTexture;
        pass.projection = layer.projection;
        // Several layers may share a target. The first one clears it and the later ones draw over
        // its picture.
        if (std::find(clearedTargets.begin(), clearedTargets.end(), pass.target) == clearedTargets.end()) {
            pass.clearColor = layer.camera->clearColor;
            clearedTargets.push_back(pass.target);
        }
        r.BeginPass(pass);
        DrawContext ctx(r, layer.projection);
        ctx.camera = layer.camera;
        ctx.DrawTree(*layer.root);
        r.EndPass();
    }
    bool cleared = false;
    const Camera* previousCamera = nullptr;
    for (auto& layer : CollectLayers(glm::vec2(screen))) {
        PassDesc pass;
        pass.projection = layer.projection;
        // Just the first screen layer may clear; a clear in a later one would wipe the layers
        // beneath it.
        if (!cleared) pass.clearColor = clearColor;
        cleared = true;
        if (const Camera* cam = layer.camera; cam && cam->fixedAspect > 0.0f) {
            // The bars: the whole screen cleared once before the camera's first root, then only
            // its viewport drawn into.
            if (cam != previousCamera) {
                PassDesc bars;
                bars.clearColor = cam->barColor;
                r.BeginPass(bars);
                r.EndPass();
            }
            // The bars pass has already cleared the screen, and a further clear could wipe roots
            // this camera has drawn before.
            pass.clearColor.reset();
            const glm::vec4 v = cam->Viewport(glm::vec2(screen));
            // Viewport measures y from the bottom, while the pass gets the distance from the top
            // edge: (0, 60, 1920, 1080) on a screen 1200 high gives 1200 - 1140 = 60.
            pass.viewport = {static_cast<int>(v.x), screen.y - static_cast<int>(v.y + v.w), static_cast<int>(v.z),
                             static_cast<int>(v.w)};
        }
        previousCamera = layer.camera;
        r.BeginPass(pass);
        DrawContext ctx(r, layer.projection);
        ctx.camera = layer.camera;
        ctx.DrawTree(*layer.root);
        r.EndPass();
    }
    // With no layer to draw, an empty pass still clears the screen.
    if (!cleared) {
        PassDesc pass;
        pass.clearColor = clearColor;
        r.BeginPass(pass);
        r.EndPass();
    }
}

// Draws the element's components first and its children after, so children lie on top. Matrix and
// alpha are restored at the end, which lets siblings start from the same parent state. Group
// alphas multiply, 0.5 inside 0.5 giving 0.25, and at 0 the whole subtree is skipped.
void DrawContext::DrawTree(Element& e) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    const glm::mat3 savedMatrix = matrix_;
    const float savedAlpha = alpha_;
    matrix_ = matrix_ * e.LocalMatrix();
    alpha_ *= e.groupAlpha;
    if (alpha_ > 0.0f) {
        bool clipped = false;
        for (auto& c : e.Components()) {
            if (!c->IsEnabled()) continue;
            c->Draw(*this);
            // The scissor is pushed after this component's own Draw, so it limits the components
            // after it and the children. The flag keeps it to one push, matching the single pop
            // below.
            if (c->ClipsChildren() && !clipped) {
                // Masks clip to the bounding box of the element's rectangle on screen.
                const Rect r = e.LocalRect();
                glm::vec2 lo{1e30f}, hi{-1e30f};
                // All four corners are mapped because rotation can make any of them the outermost:
                // a 100 x 100 square turned by 45 degrees needs a box about 141 wide.
                for (glm::vec2 p : {r.Min(), r.Max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
                    const glm::vec3 w = matrix_ * glm::vec3(p, 1.0f);
                    lo = glm::min(lo, glm::vec2(w));
                    hi = glm::max(hi, glm::vec2(w));
                }
                renderer_.PushScissor(CornerRect{lo.x, hi.y, hi.x, lo.y});
                clipped = true;
            }
        }
        for (std::size_t i = 0; i < e.ChildCount(); ++i) DrawTree(*e.Child(i));
        if (clipped) renderer_.PopScissor();
    }
    matrix_ = savedMatrix;
    alpha_ = savedAlpha;
}

}  // namespace pelloria
