#pragma once
// The game's own thirteen tables, as shipped, for tests that play on the real wardrobe and story.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "character/ColorVariationManager.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace pelloria::test {

// The tables are process-wide: once loaded they stay, unless a test that put tables of its own in
// their place asks for them again (`force`).
inline void LoadGameTables(bool force = false) {
    static bool loaded = false;
    if (loaded && !force) return;
    loaded = true;
    Log::StartCapture();
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/tables")) {
        const auto text = ReadTextFile(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_TRUE(LoadTableByName(entry.path().stem().string(), *text)) << entry.path();
    }
    Log::StopCapture();
    ColorVariationManager::Instance().Initialize();
}

}  // namespace pelloria::test
