// The game's own tables: they load cleanly and hold the rows that game code names by id.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "data/TableReferences.h"
#include "data/Tables.h"

namespace pelloria {
namespace {

void LoadShipped(std::string_view name) {
    std::ifstream in(std::string(PELLORIA_ASSET_DIR) + "/tables/" + std::string(name) + ".csv", std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    LoadResult r = *LoadTable(name, text.str());
    ASSERT_TRUE(r.Ok()) << r.error->Message();
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().Message();
}

TEST(ShippedTables, HoldTheRowsTheGameNames) {
    for (auto name : {"PartsData", "ColorVariationData", "BoutiqueSetData", "BackgroundData", "TextBoxData", "PoseData",
                      "ExpressionData", "NpcBaseData", "NpcCostumeData", "NpcFacialData"})
        LoadShipped(name);

    std::map<PartsSubType, int> perSubType;
    for (const PartsData& p : PartsData::All()) ++perSubType[p.PartsSubType()];
    for (const EnumEntry& e : DescribeEnum<PartsSubType>().entries)
        EXPECT_GE(perSubType[static_cast<PartsSubType>(e.value)], 2) << e.name;

    EXPECT_TRUE(BackgroundData::Find(203));   // the empty studio
    EXPECT_TRUE(BackgroundData::Find(4800));  // a new background
    for (int id = 1; id <= 53; ++id) EXPECT_TRUE(PoseData::Find(id)) << id;
    for (int type = 1; type <= 12; ++type) EXPECT_TRUE(NpcBaseData::Find(type)) << type;
    EXPECT_TRUE(NpcCostumeData::Find(31000807));
    EXPECT_TRUE(NpcCostumeData::Find(31000102));
    ASSERT_TRUE(NpcFacialData::Find(101));

    // Costumes are worn in their part's default colouring, which must exist for coloured parts.
    for (const NpcCostumeData& c : NpcCostumeData::All()) {
        const PartsData* p = PartsData::Find(c.PartsId());
        ASSERT_TRUE(p) << c.TypeId();
        const bool coloured = ColorVariationData::Find(c.PartsId() + 10000000) != nullptr;
        bool hasAny = false;
        for (const ColorVariationData& v : ColorVariationData::All()) hasAny = hasAny || v.PartTypeId() == c.PartsId();
        EXPECT_EQ(coloured, hasAny) << "part " << c.PartsId() << " has variations but no default colouring";
    }
}

// The game refuses to start on a table that fails the validation, so every shipped one passes it,
// alone and in its references to the others.
TEST(ShippedTables, PassTheValidationTheGameStartsWith) {
    for (const TableInfo& t : AllTables()) {
        std::ifstream in(std::string(PELLORIA_ASSET_DIR) + "/tables/" + std::string(t.name) + ".csv", std::ios::binary);
        ASSERT_TRUE(in) << t.name;
        std::stringstream text;
        text << in.rdbuf();
        const LoadResult r = t.load(text.str());
        EXPECT_TRUE(r.Valid()) << r.FirstProblem()->Message();
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().Message();
    }
    for (const TableError& e : CheckTableReferences()) ADD_FAILURE() << e.Message();
}

}  // namespace
}  // namespace pelloria
