#pragma once
// A skeletal figure in the scene: the skeleton instance, its animation state and its renderer.
// Every frame it advances the animations, poses the bones and, when drawn, emits its quads in the
// element's space (skeleton origin at the element's pivot, y up, one unit per rig pixel).
#include <memory>
#include <string>

#include "character/CharacterAssets.h"
#include "character/SkeletonRenderer.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace pelloria {

class SkeletonAnimation : public Component {
public:
    explicit SkeletonAnimation(std::shared_ptr<const CharacterAssets> assets);

    Skeleton& GetSkeleton() { return skeleton; }
    AnimationState& State() { return state; }
    SkeletonRenderer& Renderer() { return renderer; }
    const std::shared_ptr<const CharacterAssets>& Assets() const { return assets; }

    // Advances the animations by `dt` seconds and poses the skeleton.
    void Advance(float dt);

    void Update(float dt) override { Advance(dt); }
    void Draw(DrawContext& context) override;
    std::string TypeName() const override { return "SkeletonAnimation"; }

private:
    std::shared_ptr<const CharacterAssets> assets;
    Skeleton skeleton;
    AnimationState state;
    SkeletonRenderer renderer;
};

}  // namespace pelloria
