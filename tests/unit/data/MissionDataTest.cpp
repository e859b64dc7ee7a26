#include <string>

#include <gtest/gtest.h>

#include "data/MissionData.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

std::string Row(int id, const std::string& scriptName) {
    return std::to_string(id) + ",daily," + scriptName + ",Mission/" + std::to_string(id) + ",10,1,1,1\n";
}

LoadResult Load(const std::string& text, std::string* log) {
    Log::StartCapture();
    LoadResult r = MissionData::LoadData(text);
    *log = Log::StopCapture();
    return r;
}

TEST(MissionData, EveryMissionKindLoads) {
    ASSERT_EQ(MissionScriptNames().size(), 11u);
    for (std::string_view kind : MissionScriptNames()) {
        std::string log;
        const LoadResult r = Load(Row(1, std::string(kind)), &log);
        EXPECT_TRUE(r.Ok()) << kind << ": " << log;
        ASSERT_EQ(MissionData::Size(), 1) << kind;
        EXPECT_EQ(MissionData::At(0).ScriptName(), kind);
        // The kind a screen reports is the row's kind, and back.
        EXPECT_EQ(ScriptNameOf(MissionData::At(0).Kind()), kind);
    }
    EXPECT_EQ(MissionKindOf("MissionDyeing"), MissionKind::Dyeing);
    EXPECT_EQ(MissionKindOf("MissionWriteReview"), MissionKind::WriteReview);
    EXPECT_EQ(MissionKindOf("Dyeing"), std::nullopt);
}

// A ScriptName that names no kind stops the table at its row like any other bad cell: the rows
// before it stay, and the error names the table, the line, the column and the cause.
TEST(MissionData, AnUnknownKindStopsTheTableAtItsRow) {
    struct Case {
        const char* scriptName;
        const char* quoted;  // as the cause quotes it
    };
    const Case cases[] = {
        {"MissionSaveOutfit", "\"MissionSaveOutfit\""},
        {"missionDyeing", "\"missionDyeing\""},  // kinds are class names: case counts
        {"Mission", "\"Mission\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scriptName);
        std::string log;
        const LoadResult r = Load(Row(1, "MissionDyeing") + Row(2, c.scriptName) + Row(3, "MissionWriteReview"), &log);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.rows, 1);
        EXPECT_EQ(MissionData::Size(), 1);
        EXPECT_EQ(MissionData::Find(2), nullptr);
        EXPECT_EQ(r.error->table, "MissionData");
        EXPECT_EQ(r.error->line, 2);
        EXPECT_EQ(r.error->column, 2);
        const std::string message =
            std::string("MissionData line 2, column 2 (ScriptName): ") + c.quoted + " names no mission kind";
        EXPECT_EQ(r.error->Message(), message);
        EXPECT_NE(log.find(message), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace pelloria
