/*
 * Builds one shared, read-only bundle from a rig's setup data and its atlases. The skeleton is
 * read first because it names the atlases to fetch.
 */
#include "character/CharacterAssets.h"

#include "platform/core/Log.h"

namespace pelloria {

std::shared_ptr<const CharacterAssets> CharacterAssets::Load(const std::string& skeletonPath,
                                                             const std::string& atlasDirectory) {
    auto skeleton = SkeletonData::Load(skeletonPath);
    if (!skeleton) return nullptr;
    auto assets = std::make_shared<CharacterAssets>();
    assets->skeleton = std::move(skeleton);
    for (const std::string& name : assets->skeleton->Atlases()) {
        // An installed answerer replaces the atlas folder: when it has nothing for a name, the
        // result is null and the folder is not tried.
        std::shared_ptr<const TextureAtlas> atlas = Atlases().HasAnswerer()
                                                        ? Atlases().Ask(name).value_or(nullptr)
                                                        : TextureAtlas::Load(atlasDirectory + "/" + name + ".json");
        if (!atlas) {
            Log::Error(skeletonPath + ": atlas \"" + name + "\" did not load; its images are not drawn");
            continue;
        }
        assets->atlases.push_back(std::move(atlas));
    }
    return assets;
}

CharacterAssets::AtlasSource& CharacterAssets::Atlases() {
    static AtlasSource source;
    return source;
}

std::shared_ptr<const CharacterAssets> CharacterAssets::Shared() {
    // The static is initialised once, so a failed load is kept as well and later calls return the
    // same null without retrying.
    static std::shared_ptr<const CharacterAssets> shared =
        Load(std::string(PELLORIA_ASSET_DIR) + "/skeleton/character.json", std::string(PELLORIA_ASSET_DIR) + "/atlases");
    return shared;
}

}  // namespace pelloria
