#pragma once
// Draws a skeleton through the renderer: every visible slot becomes one quad of its attachment's
// atlas region, drawn with the slot's override material when it has one (the character gives each
// attachment its own) or the plain interface program. Consecutive quads with equal material values
// share a draw call.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>

#include "character/CharacterMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/Vertex.h"
#include "platform/skeleton/SkeletonDrawList.h"

namespace pelloria {

class DrawContext;
class Renderer;
class Skeleton;

class SkeletonRenderer {
public:
    SkeletonRenderer(std::vector<std::shared_ptr<const TextureAtlas>> atlases, size_t slotCount);

    // The region of that name in the first atlas that has it, or null.
    const Sprite* FindSprite(std::string_view regionName) const;

    // The per-slot override materials; null where a slot has none.
    void SetOverrideMaterial(int slotIndex, CharacterMaterial material);
    CharacterMaterial* OverrideMaterial(int slotIndex);
    const CharacterMaterial* OverrideMaterial(int slotIndex) const;

    // Quads of the skeleton's visible slots in skeleton space (y up), four vertices each:
    // the corners of the region's packed pixels, top-left, top-right, bottom-right, bottom-left.
    // A slot that bends (SlotBlend) gives several quads, strips from top to bottom.
    struct Quad {
        int slotIndex = 0;
        const Sprite* sprite = nullptr;
        std::array<Vertex, 4> vertices{};
    };
    void BuildQuads(const Skeleton& skeleton, std::vector<Quad>& out, float alpha = 1.0f) const;

    // Draws with `transform` mapping skeleton space into the pass's units.
    void Draw(Renderer& renderer, const Skeleton& skeleton, const glm::mat3& transform, float alpha = 1.0f);
    // Draws in the element's space of a scene draw.
    void Draw(DrawContext& context, const Skeleton& skeleton);

private:
    const Material* MaterialFor(int slotIndex);

    std::vector<std::shared_ptr<const TextureAtlas>> atlases;
    std::vector<std::optional<CharacterMaterial>> overrides;
    struct Built {
        std::uint32_t version = 0;
        std::optional<Material> material;
    };
    std::vector<Built> built;
    mutable SkeletonDrawList drawList;
    // Per slot: the attachment last drawn there and its region.
    mutable std::vector<std::pair<const RegionAttachment*, const Sprite*>> spriteOfSlot;
    std::vector<Quad> quads;
    std::vector<Vertex> run;  // one slot's quads on their way to the renderer
    std::vector<std::uint16_t> runIndices;
};

}  // namespace pelloria
