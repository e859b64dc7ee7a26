// Look codes: a look survives the trip through its code, and every kind of damaged code is refused
// with its reason and never half read.
#include "editor/LookCode.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace pelloria {
namespace {

class LookCodeTest : public ::testing::Test {
protected:
    void SetUp() override { test::LoadGameTables(); }
    static SaveData::Character Look() {
        SaveData::Character c;
        c.partIds = {101001, 106001, 108001, 111001, 103003};
        c.colorIds = {20100102, 0, 0, 0, 0};
        c.skinColor = {1.0f, 0.8f, 0.6f, 1.0f};
        c.hairColorA = {0.2f, 0.4f, 0.6f, 1.0f};
        c.hairColorB = {0.0f, 0.0f, 0.0f, 1.0f};
        c.browColor = {1.0f, 1.0f, 1.0f, 1.0f};
        c.mustacheColor = {0.6f, 0.4f, 0.2f, 1.0f};
        return c;
    }
};

TEST_F(LookCodeTest, ALookComesBackFromItsCode) {
    const SaveData::Character look = Look();
    const std::string code = LookCode::Encode(look);
    EXPECT_EQ(code.rfind("PL1.", 0), 0u);
    const LookCode::Result back = LookCode::Decode(code);
    ASSERT_TRUE(back.look) << back.error;
    EXPECT_EQ(back.look->partIds, look.partIds);
    EXPECT_EQ(back.look->colorIds, look.colorIds);
    EXPECT_NEAR(back.look->skinColor.g, 0.8f, 1.0f / 255.0f);
    EXPECT_NEAR(back.look->hairColorA.b, 0.6f, 1.0f / 255.0f);
}

TEST_F(LookCodeTest, DamagedCodesAreRefusedWithTheirReason) {
    const std::string good = LookCode::Encode(Look());
    SaveData::Character unknown = Look();
    unknown.partIds.push_back(999999);
    unknown.colorIds.push_back(0);
    SaveData::Character twice = Look();
    twice.partIds.push_back(101002);
    twice.colorIds.push_back(0);
    SaveData::Character wrongColour = Look();
    wrongColour.colorIds[1] = 20100102;  // the blue of an eye, on a fringe
    const struct {
        std::string code;
        std::string reason;
    } cases[] = {
        {"", "not a look code"},
        {"XX1.AAAA", "not a look code"},
        {"PL1.*", "damaged"},
        {good.substr(0, good.size() - 3), "damaged"},
        {good + "AA", "damaged"},
        {"PL1.Ag", "another version"},
        {LookCode::Encode(unknown), "999999"},
        {LookCode::Encode(twice), "two parts in one place"},
        {"PL1." + std::string(68, '_'), "another version"},
    };
    for (const auto& c : cases) {
        const LookCode::Result r = LookCode::Decode(c.code);
        EXPECT_FALSE(r.look) << c.code;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.code << ": " << r.error;
    }
    // A colour is kept only with the part it belongs to; encoding drops a stray one.
    const LookCode::Result r = LookCode::Decode(LookCode::Encode(wrongColour));
    ASSERT_TRUE(r.look) << r.error;
    EXPECT_EQ(r.look->colorIds[1], 0);
}

}  // namespace
}  // namespace pelloria
