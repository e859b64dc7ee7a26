#include "data/StoryQuestData.h"

namespace pelloria {

std::span<const ColumnDef<StoryQuestData>> StoryQuestData::Columns() {
    static const ColumnDef<StoryQuestData> columns[] = {
        Column<&StoryQuestData::typeId>("TypeId"),
        Column<&StoryQuestData::chapter>("Chapter"),
        Column<&StoryQuestData::episode>("Episode"),
        Column<&StoryQuestData::nextId>("NextId"),
        Column<&StoryQuestData::requireStyle1>("RequireStyle1"),
        Column<&StoryQuestData::requireStyle2>("RequireStyle2"),
        Column<&StoryQuestData::requireStyle3>("RequireStyle3"),
        Column<&StoryQuestData::requireColor>("RequireColor"),
        Column<&StoryQuestData::scoreLevel1>("ScoreLevel1"),
        Column<&StoryQuestData::scoreLevel2>("ScoreLevel2"),
        Column<&StoryQuestData::rewardTypeId1>("RewardTypeId1"),
        Column<&StoryQuestData::rewardTypeId2>("RewardTypeId2"),
        Column<&StoryQuestData::resourceName>("ResourceName"),
    };
    return columns;
}

}  // namespace pelloria
