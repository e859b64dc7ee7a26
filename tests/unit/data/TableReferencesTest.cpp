/*
 * Breaks one reference at a time in a small set of tables and checks the error that the
 * cross-table check reports for it. CheckWith takes a fresh copy of the texts, edits at most one
 * of them, loads them all and returns the errors, so no edit carries over into the next call. The
 * first test makes no edit and expects no errors; the second runs a list of edits, each with the
 * exact message it must give.
 */
#include "data/TableReferences.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/Tables.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

// The tables that refer to others, small and consistent.
std::map<std::string, std::string> Consistent() {
    // Columns count from 0: in the row of 108001, column 21 holds SetIndex 1, which needs the
    // BoutiqueSetData row with key 1. A reference added here needs its target here too.
    return {
        {"PartsData",
         "101001,Eye,None,B,B,B,B,B,Cuty,None,None,None,None,Brown,0,0,0,0,None,0,0,0,eye,eye_001,icon_101001\n"
         "102001,Brow,None,B,B,B,B,B,Simple,None,None,None,None,None,0,1,0,0,None,0,0,0,brow,brow_001,icon_102001\n"
         "103001,Mouth,None,B,B,B,B,B,Cuty,None,None,None,None,None,0,0,0,0,None,0,0,0,mouth,mouth_001,icon_103001\n"
         "108001,Top,None,B,B,B,B,B,Simple,None,None,None,None,White,0,0,0,0,None,0,1,1,top,top_001,icon_108001\n"},
        {"ColorVariationData",
         "10101001,101001,eye_001_brown,1,7B4A2E,,FFFFFF,,,,Brown\n10108001,108001,top_001_white,1,F7F5F0,,,,,,White\n"},
        {"BoutiqueSetData", "1,5B4636,FFE9DC,E8D9F0,B9A6D9,101001,10101001,102001,103001\n"},
        {"NpcCostumeData", "31000101,Player,108001,1\n"},
        {"NpcFacialData", "101,Player,1,102001,101001,10101001,103001,0,0\n"},
        {"StoryQuestData", "101,1,1,101,Simple,None,None,White,100,200,108001,108001,Episodes/Episode_01_01\n"},
        {"StoryLinesData", "10101,1,1,1,Player,Player,,Story/10101\n"},
    };
}

std::vector<TableError> CheckWith(const std::string& table, const std::string& from, const std::string& to) {
    auto texts = Consistent();
    if (!from.empty()) {
        std::string& text = texts.at(table);
        // Replaces the first match only. `from` must occur in the text: without a match find gives
        // npos, and replace throws std::out_of_range.
        text.replace(text.find(from), from.size(), to);
    }
    Log::StartCapture();
    for (const auto& [name, text] : texts) LoadTable(name, text);
    Log::StopCapture();
    return CheckTableReferences();
}

TEST(TableReferences, ConsistentTablesHaveNone) {
    for (const TableError& e : CheckWith("", "", "")) ADD_FAILURE() << e.Message();
}

// Each problem names the referring row and the column of the reference.
TEST(TableReferences, NameTheReferringRowAndColumn) {
    struct Case {
        std::string table, from, to;
        std::string message;
    };
    // Each `from` must match first at the column it means to change. 108001 is also the end of the
    // key 10108001, so the colour case begins with a comma; without it the key would change and
    // not PartTypeId. The last case edits StoryLinesData, yet the error names the quest row,
    // because the quest is what refers to the lines.
    const Case cases[] = {
        {"NpcCostumeData", "108001", "108002", "NpcCostumeData line 1, column 2 (PartsId): PartsId 108002 is no part"},
        {"NpcFacialData", "1,102001", "1,103001", "NpcFacialData line 1, column 3 (BrowTypeId): BrowTypeId 103001 is a Mouth part, not Brow"},
        {"BoutiqueSetData", "10101001", "10101002",
         "BoutiqueSetData line 1, column 6 (EyeColorVariationId): EyeColorVariationId 10101002 is no colour variation"},
        {"ColorVariationData", ",108001,", ",108009,", "ColorVariationData line 2, column 1 (PartTypeId): PartTypeId 108009 is no part"},
        {"PartsData", "0,1,1,top", "0,1,2,top", "PartsData line 4, column 21 (SetIndex): SetIndex 2 has no BoutiqueSetData row"},
        {"StoryLinesData", "10101,1,1,1", "10201,1,2,1", "StoryQuestData line 1: episode 101 has no story lines (keys from 10101)"},
    };
    for (const Case& c : cases) {
        const std::vector<TableError> problems = CheckWith(c.table, c.from, c.to);
        // Exactly one error: an edit must not set off a second one. It also guards the index
        // below.
        ASSERT_EQ(problems.size(), 1u) << c.message;
        EXPECT_EQ(problems[0].Message(), c.message);
    }
}

}  // namespace
}  // namespace pelloria
