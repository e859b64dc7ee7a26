#pragma once
// A real store on SQLite in a fresh folder, the game's own save settings, and small tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TempDir.h"
#include "data/ColorVariationData.h"
#include "data/MissionData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"

namespace pelloria::test {

// A PartsData line with everything but id, sub-type and price left neutral.
inline std::string PartRow(int id, int requireCookie, int boutiqueIndex = 0) {
    return std::to_string(id) + ",Top,None,B,B,B,B,B,None,None,None,None,None,None,0,0,0,0,None," +
           std::to_string(requireCookie) + "," + std::to_string(boutiqueIndex) + ",0,top,top_" + std::to_string(id) +
           ",icon_" + std::to_string(id) + "\n";
}

inline std::string VariationRow(int id, int partId) {
    return std::to_string(id) + "," + std::to_string(partId) + ",v,0,FF0000,00FF00,0000FF,FFFFFF,000000,808080,Red\n";
}

// Parts used by the progress tests:
//   1001 free with variations 5001, 5002   1002 priced 100 with variation 5003
//   1003 free without variations           1004 priced 200 without variations
// Missions: 1 daily (3 needed), 2 not daily (1 needed). Episodes 101 -> 102 -> 103.
inline void LoadSmallTables() {
    Log::StartCapture();
    PartsData::LoadData(PartRow(1001, 0) + PartRow(1002, 100) + PartRow(1003, 0) + PartRow(1004, 200));
    ColorVariationData::LoadData(VariationRow(5001, 1001) + VariationRow(5002, 1001) + VariationRow(5003, 1002));
    MissionData::LoadData(
        "1,daily,MissionSaveCharacter,Mission/1,10,1,1,3\n"
        "2,once,MissionWriteReview,Mission/2,50,0,0,1\n");
    StoryQuestData::LoadData(
        "101,1,1,102,Cuty,None,None,None,1000,2000,0,0,Episodes/Episode_01_01\n"
        "102,1,2,103,Cool,None,None,None,1000,2000,0,0,Episodes/Episode_01_02\n"
        "103,1,3,104,Dark,None,None,None,1000,2000,0,0,Episodes/Episode_01_03\n");
    const std::string log = Log::StopCapture();
    EXPECT_EQ(PartsData::Size(), 4) << log;
    EXPECT_EQ(ColorVariationData::Size(), 3) << log;
    EXPECT_EQ(MissionData::Size(), 2) << log;
    EXPECT_EQ(StoryQuestData::Size(), 3) << log;
}

inline SaveSettings GameSaveSettings() {
    unsetenv("PELLORIA_SAVE_KEY");
    std::string error;
    auto settings = SaveSettings::Load(&error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(SaveSettings{});
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSmallTables();
        settings = GameSaveSettings();
        prefs = Preferences::Open(dir.Path());
        ASSERT_TRUE(prefs);
    }
    void TearDown() override { Clock::UseSystemClock(); }

    // A new store on the same files, as after a restart; the old one is closed first.
    SaveData& Restart(bool load = true) {
        save.reset();
        prefs.reset();
        prefs = Preferences::Open(dir.Path());
        save = std::make_unique<SaveData>(*prefs, dir.Path(), settings);
        if (load) save->Load();
        return *save;
    }
    SaveData& Fresh() { return Restart(true); }

    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }

    TempDir dir;
    SaveSettings settings;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
};

}  // namespace pelloria::test
