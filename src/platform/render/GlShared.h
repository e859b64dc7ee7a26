#pragma once
// Resources of one GL session shared by the classes of this folder (not part of the interface).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Program.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/StringHash.h"
#include "platform/render/Texture.h"

namespace pelloria::gl {

struct Shared {
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> black;
    std::unordered_map<std::string, std::shared_ptr<const Program>, StringHash, std::equal_to<>> programs;
    std::unordered_set<std::string> failedPrograms;
    std::vector<std::shared_ptr<RenderTarget>> idleTargets;
};

// Null outside a session.
Shared* SharedResources();

// True when objects made in `session` may still be deleted.
bool Alive(std::uint32_t session);

}  // namespace pelloria::gl
