#pragma once
// What every figure of one rig shares: the skeleton setup data and the atlases its attachments are
// cut from. Loaded once; figures keep a shared reference.
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/Provider.h"
#include "platform/render/TextureAtlas.h"
#include "platform/skeleton/SkeletonData.h"

namespace pelloria {

struct CharacterAssets {
    std::shared_ptr<const SkeletonData> skeleton;
    // Searched in order for an attachment's region.
    std::vector<std::shared_ptr<const TextureAtlas>> atlases;

    // The skeleton file and the atlases it names (`<atlasDirectory>/<name>.json`; needs GL for the
    // pages). Null when the skeleton does not load; a missing atlas is logged and left out.
    static std::shared_ptr<const CharacterAssets> Load(const std::string& skeletonPath, const std::string& atlasDirectory);
    // The game's character rig (assets/skeleton/character.json), loaded on first use.
    static std::shared_ptr<const CharacterAssets> Shared();
    // Where the game's atlases come from while somebody answers (the asset loader, which decodes
    // their pages ahead on worker threads); otherwise they are read from the atlas folder.
    using AtlasSource = Provider<std::shared_ptr<const TextureAtlas>(const std::string& name)>;
    static AtlasSource& Atlases();
};

}  // namespace pelloria
