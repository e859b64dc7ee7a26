/*
 * Pins the JSON text that save records are written as, and what the readers accept or refuse.
 * Writers are compared with exact strings, so a change in member order, number format or default
 * breaks a test even when the JSON means the same. Readers return a result holding either a value
 * or an error text, which is why the tests check the value before dereferencing it and print the
 * error when it is absent. The tests share no state and open no store, so they can run in any
 * order.
 */
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"

namespace pelloria {
namespace {

TEST(SaveJsonTest, RecordsAreWrittenInDeclarationOrderWithShortFloats) {
    // 0.1f widened to double would print as 0.10000000149011612, so the expected 0.1 requires the
    // shortest digits that still identify the float. Whole floats keep their fraction, as in 1.0.
    SaveData::Entity e;
    e.typeId = 4800;
    e.positionX = 0.1f;
    e.positionY = -2.5f;
    e.rotateAngle = 33.3f;
    // An entity's colour goes out as a colorStore array, while the character's colours below are
    // objects with r, g, b and a. The two forms are not interchangeable.
    e.color = SerializableColor(Color{1.0f, 0.5f, 0.25f, 1.0f});
    e.isTextBox = true;
    e.text = "Hi \"you\"";
    EXPECT_EQ(SaveJson::ToJson(e),
              R"({"typeId":4800,"positionX":0.1,"positionY":-2.5,"rotateAngle":33.3,"scaleX":1.0,"scaleY":1.0,)"
              R"("color":{"colorStore":[1.0,0.5,0.25,1.0]},"isTextBox":true,"expressionId":0,"poseId":0,)"
              R"("sizeLevel":0,"text":"Hi \"you\""})");

    SaveData::Character c;
    c.slotId = 2;
    c.name = "Character1";
    c.browColor = Color{0.2f, 0.3f, 0.4f, 1.0f};
    c.partIds = {1001, 4001};
    c.colorIds = {5001, 0};
    c.thumbnail = {137, 80, 0, 255};
    EXPECT_EQ(SaveJson::ToJson(c),
              R"({"slotId":2,"name":"Character1","description":"",)"
              R"("browColor":{"r":0.2,"g":0.3,"b":0.4,"a":1.0},"hairColorA":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
              R"("hairColorB":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"mustacheColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
              R"("skinColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"partIds":[1001,4001],"colorIds":[5001,0],)"
              R"("thumbnail":[137,80,0,255]})");

    // Members left at their defaults are still written: empty lists appear as [] and are not
    // omitted.
    SaveData::Background b;
    b.slotId = 3;
    b.backgroundImageId = 203;
    EXPECT_EQ(SaveJson::ToJson(b), R"({"slotId":3,"backgroundImageId":203,"entities":[],"thumbnail":[]})");
    EXPECT_EQ(SaveJson::ToJson(SaveData::SlotIndices{4, {2, 3}}), R"({"lastSlotId":4,"indices":[2,3]})");
    EXPECT_EQ(SaveJson::ToJson(SaveData::Studio{}), R"({"backgroundSlotId":0,"entities":[]})");

    EncryptedSaveVariables v(3, EncryptedSaveVariables::StartingCookie, EncryptedSaveVariables::StartingDyeingPotion);
    v.PurchasedItems = std::vector<int>{7, 8};
    EXPECT_EQ(SaveJson::ToJson(v), R"({"Clover":{"value":3},"Cookie":{"value":)" +
                                       std::to_string(EncryptedSaveVariables::StartingCookie) +
                                       R"(},"DyeingPotion":{"value":)" +
                                       std::to_string(EncryptedSaveVariables::StartingDyeingPotion) +
                                       R"(},"PurchasedItems":[7,8],"VariationColors":[]})");
}

TEST(SaveJsonTest, TheDirectBlockWriterMatchesTheGeneralOne) {
    // The lowest int is spelled as a subtraction because 2147483648 by itself does not fit an int.
    // With the highest int beside it, both ends of the balance range go through the direct writer.
    EncryptedSaveVariables v(-2147483647 - 1, 2147483647, EncryptedSaveVariables::StartingDyeingPotion);
    EXPECT_EQ(SaveJson::ToJson(v), SaveJson::ToJsonValue(v).dump());  // arrays still none
    std::vector<int> items;
    // Yields -5, 2, 9 and so on up to 1997, so the list mixes a negative number with ids of one to
    // four digits.
    for (int i = -5; i < 2000; i += 7) items.push_back(i);
    v.PurchasedItems = items;
    v.VariationColors = std::vector<int>{0};
    EXPECT_EQ(SaveJson::ToJson(v), SaveJson::ToJsonValue(v).dump());
}

TEST(SaveJsonTest, RecordsSurviveTheRoundTrip) {
    SaveData::Background b;
    b.slotId = 7;
    b.backgroundImageId = 203;
    SaveData::Entity e;
    e.typeId = 12;
    e.positionX = 123.456f;
    e.scaleY = 0.3f;
    e.color.colorStore = {0.1f, 0.2f, 0.3f, 0.4f};
    e.sizeLevel = 5;
    // The three bytes are the UTF-8 form of 가. The line break must be escaped in the JSON and come
    // back as a single character.
    e.text = "\xea\xb0\x80 line\nbreak";
    b.entities = {e, SaveData::Entity{}};
    b.thumbnail = {0, 1, 2, 254, 255};
    const auto parsed = SaveJson::ParseBackground(SaveJson::ToJson(b));
    ASSERT_TRUE(parsed.value) << parsed.error;
    // Full equality includes the floats, so the short decimals must read back to the identical
    // float, 123.456f among them.
    EXPECT_EQ(*parsed.value, b);
}

TEST(SaveJsonTest, ReadersKeepDefaultsForMissingMembersAndAcceptAnyNumber) {
    // 1.0 and 2e3 are accepted for integers because their values are whole, giving 1 and 2000. A
    // null name reads as empty text, a colour with just r keeps 1.0 for the rest, and the unknown
    // member is skipped.
    const auto c = SaveJson::ParseCharacter(
        R"({"slotId":1.0,"name":null,"skinColor":{"r":0.5},"partIds":[1,2e3],"unknown":{"x":[1]}})");
    ASSERT_TRUE(c.value) << c.error;
    EXPECT_EQ(c.value->slotId, 1);
    EXPECT_EQ(c.value->name, "");
    EXPECT_EQ(c.value->skinColor, (Color{0.5f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(c.value->partIds, (std::vector<int>{1, 2000}));

    const auto o = SaveJson::ParseOption(R"({"sound":false})");
    ASSERT_TRUE(o.value) << o.error;
    EXPECT_TRUE(o.value->push);
    EXPECT_FALSE(o.value->sound);
}

TEST(SaveJsonTest, ReadersReportWhatDoesNotFit) {
    struct Case {
        const char* what;
        SaveJson::Parsed<SaveData::Character> parsed;
        const char* causePart;
    } cases[] = {
        {"not JSON", SaveJson::ParseCharacter("{\"slotId\":"), "not valid JSON"},
        {"not an object", SaveJson::ParseCharacter("[1,2]"), "not an object"},
        {"a text for a number", SaveJson::ParseCharacter(R"({"slotId":"2"})"), "slotId: not a number"},
        {"a fraction for an integer", SaveJson::ParseCharacter(R"({"slotId":1.5})"), "slotId: not a whole number"},
        {"beyond 32 bits", SaveJson::ParseCharacter(R"({"slotId":4294967296})"), "slotId: out of range"},
        {"a byte above 255", SaveJson::ParseCharacter(R"({"thumbnail":[1,256]})"), "thumbnail[1]: out of range"},
        {"a colour that is a number", SaveJson::ParseCharacter(R"({"browColor":3})"), "browColor: not an object"},
        {"a float beyond float", SaveJson::ParseCharacter(R"({"skinColor":{"r":1e300}})"), "skinColor.r: out of range"},
        {"ill-formed UTF-8", SaveJson::ParseCharacter("{\"name\":\"\xff\"}"), "not valid JSON"},
    };
    // The table has already parsed its inputs, so the loop just checks results. An error names the
    // path to the bad member, such as thumbnail[1] or skinColor.r.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.parsed.value) << c.what;
        EXPECT_NE(c.parsed.error.find(c.causePart), std::string::npos) << c.what << ": " << c.parsed.error;
    }
    // Map keys must be plain decimal integers, so even "+1" is refused. Grade 4 lies past Gold,
    // which is 3.
    EXPECT_FALSE(SaveJson::ParseIntMap(R"({"x1":2})").value);
    EXPECT_FALSE(SaveJson::ParseIntMap(R"({"+1":2})").value);
    EXPECT_FALSE(SaveJson::ParseGradeMap(R"({"101":4})").value);
    EXPECT_FALSE(SaveJson::ParseIntSet(R"({"1":1})").value);
    EXPECT_FALSE(SaveJson::ParseDateMap(R"({"1":"yesterday"})").value);
}

TEST(SaveJsonTest, LibraryMapsUseDecimalMemberNamesAndNumbers) {
    // Keys come out in numeric order; sorted as text, "10" would precede "9".
    EXPECT_EQ(SaveJson::IntMapToJson({{9, 1}, {10, 2}, {-3, 0}}), R"({"-3":0,"9":1,"10":2})");
    EXPECT_EQ(SaveJson::GradeMapToJson({{101, EpisodeClearGrade::Gold}, {102, EpisodeClearGrade::Bronze}}),
              R"({"101":3,"102":1})");
    EXPECT_EQ(SaveJson::IntSetToJson({3, 1, 2}), "[1,2,3]");
    // The exact match also proves that colorClassMarks is absent while it is off.
    EXPECT_EQ(SaveJson::OptionToJson(SaveData::Option{}),
              R"({"push":true,"sound":true,"isPlayedStory":false,"screenShotRatioTutorialCompleted":false})");
    // The colour-class letters are written only once switched on, and read back.
    SaveData::Option marks;
    marks.colorClassMarks = true;
    const std::string marked = SaveJson::OptionToJson(marks);
    EXPECT_NE(marked.find(R"("colorClassMarks":true)"), std::string::npos);
    const auto markedBack = SaveJson::ParseOption(marked);
    ASSERT_TRUE(markedBack.value) << markedBack.error;
    EXPECT_EQ(*markedBack.value, marks);

    // A grade may be read as a number or by its name, though the writer produces numbers.
    const auto grades = SaveJson::ParseGradeMap(R"({"101":3,"102":"Silver"})");
    ASSERT_TRUE(grades.value) << grades.error;
    EXPECT_EQ(grades.value->at(101), EpisodeClearGrade::Gold);
    EXPECT_EQ(grades.value->at(102), EpisodeClearGrade::Silver);
    const auto counts = SaveJson::ParseIntMap(SaveJson::IntMapToJson({{9, 1}, {10, 2}}));
    ASSERT_TRUE(counts.value);
    EXPECT_EQ(*counts.value, (std::map<int, int>{{9, 1}, {10, 2}}));
}

}  // namespace
}  // namespace pelloria
