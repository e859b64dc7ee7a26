#pragma once
// The game's own layouts, as shipped (every template file of assets/templates; the episodes have a
// folder of their own there), for tests that open the game's popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scene/Template.h"

namespace pelloria::test {

// Call as ASSERT_NO_FATAL_FAILURE(LoadShippedTemplates()).
inline void LoadShippedTemplates() {
    std::string error;
    for (const auto& f : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/templates")) {
        if (!f.is_regular_file() || f.path().extension() != ".json") continue;
        auto data = ParseTemplate(f.path().stem().string(), f.path().string(), error);
        ASSERT_TRUE(data) << error;
        Templates::Instance().Add(std::move(*data));
    }
}

}  // namespace pelloria::test
