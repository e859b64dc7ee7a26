/*
 * Steps the figure's animation state, poses the skeleton from it and passes the skeleton on to the
 * renderer.
 */
#include "character/SkeletonAnimation.h"

namespace pelloria {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const CharacterAssets> characterAssets)
    : assets(std::move(characterAssets)),
      skeleton(assets->skeleton),
      state(assets->skeleton),
      renderer(assets->atlases, assets->skeleton->Slots().size()) {}

void SkeletonAnimation::Advance(float dt) {
    // Each step needs the one before: world transforms are computed from the pose Apply has just
    // written.
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

void SkeletonAnimation::Draw(DrawContext& context) { renderer.Draw(context, skeleton); }

}  // namespace pelloria
