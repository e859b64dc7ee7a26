#pragma once
// One story episode: its place in the chapters, the style quest that opens it, its grade thresholds
// and reward parts, and the address of its scene content.
#include <span>
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "data/TableRow.h"

namespace pelloria {

class StoryQuestData : public TableRow<StoryQuestData> {
public:
    static constexpr std::string_view kTableName = "StoryQuestData";
    static std::span<const ColumnDef<StoryQuestData>> Columns();
    int Key() const { return typeId; }
    static void CheckRow(const StoryQuestData& row, TableFaults& faults);
    static void CheckTable(std::span<const StoryQuestData> rows, TableFaults& faults);

    // Chapter x 100 + episode; the first playable episode is 101.
    int TypeId() const { return typeId; }
    int Chapter() const { return chapter; }
    int Episode() const { return episode; }
    int NextId() const { return nextId; }
    pelloria::StyleType RequireStyle1() const { return requireStyle1; }
    pelloria::StyleType RequireStyle2() const { return requireStyle2; }
    pelloria::StyleType RequireStyle3() const { return requireStyle3; }
    pelloria::ColorPropertyType RequireColor() const { return requireColor; }
    int ScoreLevel1() const { return scoreLevel1; }
    int ScoreLevel2() const { return scoreLevel2; }
    int RewardTypeId1() const { return rewardTypeId1; }
    int RewardTypeId2() const { return rewardTypeId2; }
    const std::string& ResourceName() const { return resourceName; }

private:
    int typeId = 0;
    int chapter = 0;
    int episode = 0;
    int nextId = 0;
    pelloria::StyleType requireStyle1 = pelloria::StyleType::None;
    pelloria::StyleType requireStyle2 = pelloria::StyleType::None;
    pelloria::StyleType requireStyle3 = pelloria::StyleType::None;
    pelloria::ColorPropertyType requireColor = pelloria::ColorPropertyType::None;
    int scoreLevel1 = 0;
    int scoreLevel2 = 0;
    int rewardTypeId1 = 0;
    int rewardTypeId2 = 0;
    std::string resourceName;
};

}  // namespace pelloria
