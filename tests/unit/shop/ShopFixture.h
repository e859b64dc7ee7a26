#pragma once
// A save store in a fresh folder on the game's tables (or on a small wardrobe of the test's own),
// with the game clock fixed, for the shop's rules without any screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "GameTables.h"
#include "TempDir.h"
#include "TestSaveStore.h"
#include "character/ColorVariationManager.h"
#include "data/Tables.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria::test {

class ShopStoreFixture : public ::testing::Test, protected TestSaveStore {
protected:
    void SetUp() override {
        LoadGameTables();
        ASSERT_NO_FATAL_FAILURE(LoadSettings());
        Clock::Set(*Clock::ParseLocal("2026-03-14 10:00:00"));
        Random::Seed(7);
        Restart();
    }
    void TearDown() override {
        save.reset();
        prefs.reset();
        Clock::UseSystemClock();
        if (ownTables) LoadGameTables(true);
    }
    // Puts a small wardrobe of the test's own in place of the shipped parts and variations.
    void UseWardrobe(const std::string& parts, const std::string& variations) {
        ownTables = true;
        ASSERT_TRUE(LoadTableByName("PartsData", parts));
        ASSERT_TRUE(LoadTableByName("ColorVariationData", variations));
        ColorVariationManager::Instance().Initialize();
    }
    int Cookies() const { return save->variables.Cookie.Value(); }

    bool ownTables = false;
};

// One parts row: id, sub-type, cookie price, boutique index, set index, reward flag.
inline std::string PartRow(int id, const char* sub, const char* slot, int cookies, int boutique = 0, int set = 0,
                           int reward = 0) {
    return std::to_string(id) + "," + sub + ",None,B,B,B,B,B,Cuty,Warm,None,None,None,White,0,0," +
           std::to_string(reward) + ",0,None," + std::to_string(cookies) + "," + std::to_string(boutique) + "," +
           std::to_string(set) + "," + slot + "," + slot + "_x,icon_" + std::to_string(id) + "\n";
}
inline std::string VariationRow(int id, int part, int order) {
    return std::to_string(id) + "," + std::to_string(part) + ",v" + std::to_string(id) + "," + std::to_string(order) +
           ",F7F5F0,C9D6E3,FFFFFF,B8B2A7,E6A6B8,4A4A5A,White\n";
}

}  // namespace pelloria::test
