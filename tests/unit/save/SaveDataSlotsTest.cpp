#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "save/SaveFiles.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

class SaveDataSlotsTest : public test::SaveFixture {};

SaveData::Character CharacterIn(int slot, std::vector<std::uint8_t> thumbnail = {0x89, 'P', 'N', 'G'}) {
    SaveData::Character c;
    c.slotId = slot;
    c.name = "given by the editor";
    c.description = "kept";
    c.partIds = {1001};
    c.thumbnail = std::move(thumbnail);
    return c;
}

TEST_F(SaveDataSlotsTest, EmptySlotsNameTheirCharactersCountingDown) {
    SaveData& s = Fresh();
    struct Case {
        int slot;
        const char* name;
    } cases[] = {{0, "Character3"}, {2, "Character1"}, {1, "Character2"}};
    for (const Case& c : cases) {
        const auto stored = s.SaveCharacterSlot(CharacterIn(c.slot));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, c.name);
        EXPECT_EQ(stored->description, "Memo");
    }
    // Saving over an occupied slot keeps what the caller's record carries.
    auto again = CharacterIn(0, {1});
    again.name = "Renamed";
    EXPECT_EQ(s.SaveCharacterSlot(again)->name, "Renamed");
    EXPECT_EQ(s.SaveCharacterSlot(CharacterIn(3)), nullptr);  // not a slot of this store
    EXPECT_EQ(s.SaveCharacterSlot(CharacterIn(-1)), nullptr);

    // The record and its thumbnail file are both written; the key waits for the next flush.
    EXPECT_TRUE(prefs->HasPending());
    EXPECT_EQ(*SaveFiles::Read(File("Character0.png")), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(SaveJson::ParseCharacter(prefs->GetString("Character0")).value->name, "Renamed");
}

TEST_F(SaveDataSlotsTest, RemovingTheMainCharacterLeavesNoMainCharacter) {
    SaveData& s = Fresh();
    s.SaveCharacterSlot(CharacterIn(2));
    s.SetMainCharacter(2);
    ASSERT_TRUE(s.GetMainCharacter());
    EXPECT_EQ(s.GetMainCharacter()->slotId, 2);
    s.RemoveCharacterSlot(2);
    EXPECT_EQ(s.GetMainCharacter(), nullptr);
    EXPECT_EQ(s.CharacterSlotCount(), 3);
    EXPECT_FALSE(prefs->HasKey("Character2"));
    EXPECT_FALSE(std::filesystem::exists(File("Character2.png")));

    s.AddCharacterSlot();
    EXPECT_EQ(s.CharacterSlots().size(), 4u);
    EXPECT_EQ(Preferences::Open(dir.Path())->GetInt("CharacterSlotNum"), 4);  // flushed at once
}

TEST_F(SaveDataSlotsTest, BackgroundIdsGrowAndAreNeverReused) {
    SaveData& s = Fresh();
    auto add = [&](int image) {
        SaveData::Background b;
        b.backgroundImageId = image;
        b.thumbnail = {static_cast<std::uint8_t>(image)};
        return s.SaveBackgroundSlot(b)->slotId;
    };
    EXPECT_EQ(add(10), 1);
    EXPECT_EQ(add(20), 2);
    s.RemoveBackgroundSlot(1);
    EXPECT_EQ(add(30), 3);
    EXPECT_FALSE(prefs->HasPending());
    EXPECT_EQ(prefs->GetString("BackgroundSlotIndices"), R"({"lastSlotId":4,"indices":[2,3]})");
    EXPECT_FALSE(std::filesystem::exists(File("Background1.png")));
    EXPECT_EQ(*SaveFiles::Read(File("Background3.png")), (std::vector<std::uint8_t>{30}));

    std::vector<int> newestFirst;
    for (const auto& b : s.BackgroundSlots()) newestFirst.push_back(b->slotId);
    EXPECT_EQ(newestFirst, (std::vector<int>{3, 2}));

    // Re-saving an opened background replaces it in place.
    SaveData::Background edited = *s.GetBackgroundSaveData(2);
    EXPECT_TRUE(edited.thumbnail == std::vector<std::uint8_t>{20});
    edited.backgroundImageId = 21;
    EXPECT_EQ(s.SaveBackgroundSlot(edited)->slotId, 2);
    EXPECT_EQ(s.Backgrounds()[0]->backgroundImageId, 21);
    EXPECT_EQ(s.LastBackgroundSlotId(), 4);
    EXPECT_FALSE(s.GetBackgroundSaveData(1));

    // After a restart the next id still follows the index.
    SaveData& r = Restart();
    SaveData::Background more;
    EXPECT_EQ(r.SaveBackgroundSlot(more)->slotId, 4);
}

// A slot card keeps the record it was given while slots are added and other scenes are saved or
// removed: the lists move in memory, the record it holds does not.
TEST_F(SaveDataSlotsTest, RecordsHandedOutStayReadableWhileTheListsChange) {
    SaveData& s = Fresh();
    const std::vector<std::uint8_t> face(300, 0xAB);  // on the heap, as real thumbnails are
    s.SaveCharacterSlot(CharacterIn(0, face));
    s.SetMainCharacter(0);
    const auto main = s.GetMainCharacter();
    const auto saved = s.SaveCharacterSlot(CharacterIn(1, face));
    ASSERT_TRUE(main && saved);

    SaveData::Background first;
    first.backgroundImageId = 201;
    first.thumbnail = std::vector<std::uint8_t>(300, 0xCD);
    const auto scene = s.SaveBackgroundSlot(first);
    const auto listed = s.BackgroundSlots();

    for (int i = 0; i < 40; ++i) {
        s.AddCharacterSlot();
        SaveData::Background other;
        other.backgroundImageId = 300 + i;
        s.SaveBackgroundSlot(other);
    }
    s.RemoveBackgroundSlot(scene->slotId);
    s.RemoveCharacterSlot(1);

    EXPECT_EQ(main->name, "Character3");
    EXPECT_EQ(main->thumbnail, face);
    EXPECT_EQ(saved->partIds, (std::vector<int>{1001}));
    EXPECT_EQ(saved->thumbnail, face);
    EXPECT_EQ(scene->backgroundImageId, 201);
    EXPECT_EQ(scene->thumbnail, first.thumbnail);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->thumbnail, first.thumbnail);

    // Saving the slot again puts a new record in place; the one held shows what it was given.
    auto renamed = *main;
    renamed.name = "Mira";
    s.SaveCharacterSlot(renamed);
    EXPECT_EQ(main->name, "Character3");
    EXPECT_EQ(s.GetMainCharacter()->name, "Mira");
}

TEST_F(SaveDataSlotsTest, StudioReportsNoBackgroundOnceItsBackgroundIsRemoved) {
    SaveData& s = Fresh();
    const int slot = s.SaveBackgroundSlot(SaveData::Background{})->slotId;
    SaveData::Entity placed;
    placed.typeId = 2;
    placed.poseId = 4;
    s.SaveStudio(slot, {placed});
    EXPECT_EQ(s.StudioBackgroundSlotId(), slot);
    s.RemoveBackgroundSlot(slot);
    EXPECT_EQ(s.StudioBackgroundSlotId(), 0);
    EXPECT_EQ(s.StudioRecord().backgroundSlotId, slot);  // the stored record keeps the old id
    SaveData& r = Restart();
    EXPECT_EQ(r.StudioRecord().backgroundSlotId, slot);
    ASSERT_EQ(r.StudioEntities().size(), 1u);
    EXPECT_EQ(r.StudioEntities()[0], placed);
}

}  // namespace
}  // namespace pelloria
