#include "data/StoryLinesData.h"

namespace pelloria {

std::span<const ColumnDef<StoryLinesData>> StoryLinesData::Columns() {
    static const ColumnDef<StoryLinesData> columns[] = {
        Column<&StoryLinesData::typeId>("TypeId"),
        Column<&StoryLinesData::chapter>("Chapter"),
        Column<&StoryLinesData::episode>("Episode"),
        Column<&StoryLinesData::index>("Index"),
        Column<&StoryLinesData::npcTypeName>("NpcTypeName"),
        Column<&StoryLinesData::npcTypeActor>("NpcTypeActor"),
        Column<&StoryLinesData::npcNameLocaleKey>("NpcNameLocaleKey"),
        Column<&StoryLinesData::lineLocaleKey>("LineLocaleKey"),
    };
    return columns;
}

}  // namespace pelloria
