#include "character/SkeletonRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/skeleton/Skeleton.h"

namespace pelloria {

SkeletonRenderer::SkeletonRenderer(std::vector<std::shared_ptr<const TextureAtlas>> atlasList, size_t slotCount)
    : atlases(std::move(atlasList)), overrides(slotCount), built(slotCount), spriteOfSlot(slotCount) {}

const Sprite* SkeletonRenderer::FindSprite(std::string_view regionName) const {
    for (const auto& atlas : atlases) {
        if (const Sprite* s = atlas->Find(regionName)) return s;
    }
    return nullptr;
}

void SkeletonRenderer::SetOverrideMaterial(int slotIndex, CharacterMaterial material) {
    // An index outside the skeleton's slots, including a negative one, is ignored, and the lookup
    // below answers it with null.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= overrides.size()) return;
    overrides[static_cast<size_t>(slotIndex)] = std::move(material);
}

CharacterMaterial* SkeletonRenderer::OverrideMaterial(int slotIndex) {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= overrides.size()) return nullptr;
    auto& m = overrides[static_cast<size_t>(slotIndex)];
    return m ? &*m : nullptr;
}

const CharacterMaterial* SkeletonRenderer::OverrideMaterial(int slotIndex) const {
    // The non-const overload only reads, so casting const away here changes nothing in the object.
    return const_cast<SkeletonRenderer*>(this)->OverrideMaterial(slotIndex);
}

void SkeletonRenderer::BuildQuads(const Skeleton& skeleton, std::vector<Quad>& out, float alpha) const {
    out.clear();
    drawList.Build(skeleton);
    for (const SkeletonDrawItem& item : drawList.Items()) {
        // The region of the slot's attachment, looked up by name only when the attachment changes.
        const Sprite* sprite = nullptr;
        if (item.slotIndex >= 0 && static_cast<std::size_t>(item.slotIndex) < spriteOfSlot.size()) {
            auto& cached = spriteOfSlot[static_cast<std::size_t>(item.slotIndex)];
            if (cached.first != item.attachment) cached = {item.attachment, FindSprite(item.attachment->region)};
            sprite = cached.second;
        } else {
            sprite = FindSprite(item.attachment->region);
        }
        if (!sprite || sprite->originalWidth <= 0 || sprite->originalHeight <= 0) {
            Log::WarningOnce(skeleton.Data().Name() + ": no atlas has the region \"" + item.attachment->region + "\"");
            continue;
        }
        // The attachment covers the untrimmed original; the packed pixels are the part of it the
        // offsets say. A bent picture is cut into strips down the packed part.
        const float ow = static_cast<float>(sprite->originalWidth), oh = static_cast<float>(sprite->originalHeight);
        const float u0 = static_cast<float>(sprite->offsetX) / ow, u1 = static_cast<float>(sprite->offsetX + sprite->width) / ow;
        const float v0 = static_cast<float>(sprite->offsetY) / oh, v1 = static_cast<float>(sprite->offsetY + sprite->height) / oh;
        glm::vec4 color = item.color;
        color.a *= alpha;
        const glm::u8vec4 packed = PackColor(color);
        const int rows = std::max(1, item.rows);
        // Where the blend bone's share is 0 (or 1) all across a strip, the strip is its bone's
        // parallelogram (or the blend bone's): such strips in a row are one quad, the same picture.
        // The share is linear in the setup pose's height, so a strip's corners bound it.
        auto side = [&item](float v) {
            if (!item.blend) return 0;
            const auto& corners = item.attachment->corners;
            int s = 0;
            for (const float u : {0.0f, 1.0f}) {
                const glm::vec2 top = corners[0] + (corners[1] - corners[0]) * u, bottom = corners[3] + (corners[2] - corners[3]) * u;
                const float y = item.blend->toSetup.Apply(top + (bottom - top) * v).y;
                const float w = (item.blend->from - y) / (item.blend->from - item.blend->to);
                const int here = w <= 0.0f ? -1 : w >= 1.0f ? 1 : 0;
                if (here == 0 || (s != 0 && here != s)) return 0;
                s = here;
            }
            return s;
        };
        int topSide = side(v0);
        bool extendable = false;  // whether the last quad is a rigid strip of the same side
        // Each strip's bottom edge is the next one's top edge.
        glm::vec2 left = item.PointAt(u0, v0), right = item.PointAt(u1, v0);
        float ta = sprite->uv0.y;
        for (int row = 1; row <= rows; ++row) {
            const float t = static_cast<float>(row) / static_cast<float>(rows);
            const float vb = v0 + (v1 - v0) * t, tb = sprite->uv0.y + (sprite->uv1.y - sprite->uv0.y) * t;
            const glm::vec2 bottomLeft = item.PointAt(u0, vb), bottomRight = item.PointAt(u1, vb);
            const int bottomSide = rows > 1 ? side(vb) : 0;
            const bool rigid = topSide != 0 && topSide == bottomSide;
            topSide = bottomSide;
            if (rigid && extendable) {
                Quad& q = out.back();
                q.vertices[2] = Vertex(bottomRight, {sprite->uv1.x, tb}, packed);
                q.vertices[3] = Vertex(bottomLeft, {sprite->uv0.x, tb}, packed);
                left = bottomLeft;
                right = bottomRight;
                ta = tb;
                continue;
            }
            extendable = rigid;
            Quad& q = out.emplace_back();
            q.slotIndex = item.slotIndex;
            q.sprite = sprite;
            q.vertices[0] = Vertex(left, {sprite->uv0.x, ta}, packed);
            q.vertices[1] = Vertex(right, {sprite->uv1.x, ta}, packed);
            q.vertices[2] = Vertex(bottomRight, {sprite->uv1.x, tb}, packed);
            q.vertices[3] = Vertex(bottomLeft, {sprite->uv0.x, tb}, packed);
            left = bottomLeft;
            right = bottomRight;
            ta = tb;
        }
    }
}

const Material* SkeletonRenderer::MaterialFor(int slotIndex) {
    const CharacterMaterial* source = OverrideMaterial(slotIndex);
    if (!source) return nullptr;
    Built& b = built[static_cast<size_t>(slotIndex)];
    if (b.version != source->Version()) {
        b.version = source->Version();
        b.material = source->Build();
    }
    return b.material ? &*b.material : nullptr;
}

void SkeletonRenderer::Draw(Renderer& renderer, const Skeleton& skeleton, const glm::mat3& transform, float alpha) {
    BuildQuads(skeleton, quads, alpha);
    // The strips of one slot go to the renderer as one draw.
    for (std::size_t i = 0; i < quads.size();) {
        const Quad& first = quads[i];
        std::size_t end = i + 1;
        while (end < quads.size() && quads[end].slotIndex == first.slotIndex && quads[end].sprite == first.sprite) ++end;
        if (first.sprite->texture) {
            auto put = [&](const Vertex& v) {
                const glm::vec3 p = transform * glm::vec3(v.position, 1.0f);
                run.emplace_back(glm::vec2(p.x, p.y), v.uv, v.color);
            };
            run.clear();
            if (end - i == 1) {
                for (const Vertex& v : first.vertices) put(v);
                renderer.DrawQuads(run, MaterialFor(first.slotIndex), first.sprite->texture.get());
            } else {
                // Strips share their edges: each strip's bottom corners are the next one's top, so
                // a bent part is one mesh of shared vertices, split as its quads would be.
                runIndices.clear();
                put(first.vertices[0]);
                put(first.vertices[1]);
                for (std::size_t k = i; k < end; ++k) {
                    const auto top = static_cast<std::uint16_t>(run.size() - 2);  // top-left; top-right follows
                    put(quads[k].vertices[2]);
                    put(quads[k].vertices[3]);
                    const std::uint16_t tl = k == i ? 0 : static_cast<std::uint16_t>(top + 1), tr = k == i ? 1 : top;
                    const auto br = static_cast<std::uint16_t>(run.size() - 2), bl = static_cast<std::uint16_t>(run.size() - 1);
                    for (const std::uint16_t index : {tl, tr, br, tl, br, bl}) runIndices.push_back(index);
                }
                renderer.DrawTriangles(run, runIndices, MaterialFor(first.slotIndex), first.sprite->texture.get());
            }
        }
        i = end;
    }
}

void SkeletonRenderer::Draw(DrawContext& context, const Skeleton& skeleton) {
    Draw(context.GetRenderer(), skeleton, context.Matrix(), context.Alpha());
}

}  // namespace pelloria
