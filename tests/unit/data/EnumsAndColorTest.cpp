/*
 * Checks that enumeration members and colour texts convert both ways without loss. A template
 * walks the descriptor of an enumeration and takes each entry from number to name and back, and
 * the later tests pin single members and the inputs that must be refused. The colour test covers
 * texts with a leading # and without one.
 */
#include <gtest/gtest.h>

#include "data/Color.h"
#include "data/Enums.h"

namespace pelloria {
namespace {

template <class E>
void ExpectRoundTrips() {
    const EnumDescriptor& d = DescribeEnum<E>();
    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(d.entries.empty()) << d.typeName;
    for (const EnumEntry& e : d.entries) {
        EXPECT_EQ(EnumName(static_cast<E>(e.value)), e.name) << d.typeName;
        EXPECT_EQ(EnumFromName<E>(e.name), static_cast<E>(e.value)) << d.typeName << " " << e.name;
        // ParseEnum reads a member's number as well as its name, as " SS " shows further down.
        EXPECT_EQ(ParseEnum<E>(std::to_string(e.value)), static_cast<E>(e.value)) << d.typeName;
    }
}

TEST(Enums, NamesAndNumbersRoundTrip) {
    ExpectRoundTrips<PartsMainType>();
    ExpectRoundTrips<PartsSubType>();
    ExpectRoundTrips<FaceDecoType>();
    ExpectRoundTrips<ColorPropertyType>();
    ExpectRoundTrips<StyleType>();
    ExpectRoundTrips<StyleGrade>();
    ExpectRoundTrips<NpcType>();
    ExpectRoundTrips<MoneyType>();
    ExpectRoundTrips<BackgroundType>();
    ExpectRoundTrips<EpisodeClearGrade>();
    ExpectRoundTrips<PoseType>();
    ExpectRoundTrips<StudioType>();
    ExpectRoundTrips<PalettePart>();
    ExpectRoundTrips<QuestResultAndReason>();
    ExpectRoundTrips<BgmSourceType>();
    ExpectRoundTrips<SoundSourceType>();
    ExpectRoundTrips<SpinWheelOpenType>();
}

TEST(Enums, TablesNameMembersExactly) {
    EXPECT_EQ(DescribeEnum<PartsSubType>().entries.size(), 32u);
    EXPECT_EQ(EnumFromName<PartsSubType>("HandObject"), PartsSubType::HandObject);
    EXPECT_EQ(EnumValue(PartsSubType::HandObject), 31);
    EXPECT_EQ(EnumFromName<PartsMainType>("Accesory"), PartsMainType::Accesory);
    EXPECT_EQ(EnumFromName<NpcType>("RoleOfBrother"), NpcType::RoleOfBrother);
    EXPECT_EQ(EnumValue(NpcType::RoleOfBrother), 12);
    EXPECT_EQ(EnumName(BgmSourceType::Episode_02), "Episode_02");
    EXPECT_FALSE(EnumFromName<PartsSubType>("top"));   // case-sensitive
    EXPECT_FALSE(ParseEnum<StyleGrade>("4"));           // a number that is no member
    EXPECT_FALSE(ParseEnum<StyleGrade>(""));
    EXPECT_EQ(ParseEnum<StyleGrade>(" SS "), StyleGrade::SS);
    EXPECT_EQ(EnumName(static_cast<StyleGrade>(9)), "");
    EXPECT_FALSE(EnumFromValue<StyleGrade>(9));
}

TEST(Color, ParsesTableColoursWithoutHash) {
    auto orange = ParseTableColor("FF8000");
    ASSERT_TRUE(orange);
    // 0x80 is 128, so green is 128 / 255; six digits leave alpha at 1.
    EXPECT_EQ(*orange, (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    auto translucent = ParseTableColor("ff800080");
    ASSERT_TRUE(translucent);
    EXPECT_FLOAT_EQ(translucent->a, 128 / 255.0f);
    // Lengths 0, 4, 5, 7 and 9 fail, and a leading space is not trimmed as ParseEnum does.
    for (const char* bad : {"", "FF80", "FF800", "#FF8000", "GG0000", "FF8000F", "FF8000FFF", " FF8000"})
        EXPECT_FALSE(ParseTableColor(bad)) << bad;
    EXPECT_TRUE(ParseHtmlColor("#ff8000"));
    EXPECT_FALSE(ParseHtmlColor("ff8000"));
    // Alpha is written even when it is 1, hence the last FF.
    EXPECT_EQ(ToHexColor(*orange), "FF8000FF");
}

}  // namespace
}  // namespace pelloria
