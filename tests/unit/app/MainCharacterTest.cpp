// The main screen's character against a store whose main slot was lost: the player's own
// character is adopted, never replaced by a new heroine, and a first character never grants its
// face parts twice.
#include "app/MainCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameTables.h"
#include "GlTestContext.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "character/Character.h"
#include "data/NpcFacialData.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

// Each test gets a store in its own temporary directory, with the game tables loaded first.
// Restart opens the preferences and the store again on the same directory, so a test can compare
// what a session held in memory with what the next one reads back.
class MainCharacterTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        test::LoadGameTables();
        // Cleared before the settings load, so a value set in the shell that runs the tests cannot
        // reach them.
        unsetenv("PELLORIA_SAVE_KEY");
        std::string error;
        auto s = SaveSettings::Load(&error);
        ASSERT_TRUE(s) << error;
        settings = *s;
        Restart();
    }
    SaveData& Restart() {
        // The store was built from *prefs, so it goes first and cannot outlive the object it was
        // given. References and pointers taken from the old store are dead after this.
        save.reset();
        prefs.reset();
        prefs = Preferences::Open(dir->Path());
        save = std::make_unique<SaveData>(*prefs, dir->Path(), settings);
        save->Load();
        return *save;
    }
    // A saved character of the player's own in `slot`.
    void SaveOwnCharacter(int slot, const std::string& name) {
        SaveData::Character c;
        c.slotId = slot;
        c.partIds = {NpcFacialData::Find(101)->EyeTypeId()};
        c.thumbnail = {1, 2, 3};
        auto stored = save->SaveCharacterSlot(c);
        // A failed ASSERT returns from this helper alone; the calling test carries on without the
        // character.
        ASSERT_TRUE(stored);
        // The name goes in by a second save, on a copy of the record the first save returned, so
        // whatever the store filled in is kept.
        auto renamed = *stored;
        renamed.name = name;
        save->SaveCharacterSlot(renamed);
    }
    Element& Figure() { return SceneManager::Instance().ActiveScene().CreateRoot("mainCharacter"); }

    // The order of these members matters: they are destroyed in reverse, so the store goes before
    // the preferences, and both before the directory they were opened on.
    std::unique_ptr<test::TempDir> dir = std::make_unique<test::TempDir>();
    SaveSettings settings;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
};

TEST_F(MainCharacterTest, TheSlotsToAdoptAndToFillFollowWhatTheSlotsHold) {
    struct Case {
        std::vector<int> filled;
        int slotCount;
        std::optional<int> adopt, fill;
    };
    // The expected values follow one rule on both sides: slot 2 first, else the lowest slot that
    // fits. With 0 and 1 filled, 0 is adopted and 2 is filled; with 2 filled, 2 is adopted and 0
    // is filled; with 0 to 3 filled out of five, 2 is adopted and 4 is filled.
    const std::vector<Case> cases = {
        {{}, 3, std::nullopt, 2},
        {{0}, 3, 0, 2},
        {{2}, 3, 2, 0},
        {{0, 1}, 3, 0, 2},
        {{0, 1, 2}, 3, 2, std::nullopt},
        {{4}, 5, 4, 2},
        {{0, 1, 2, 3}, 5, 2, 4},
    };
    for (const Case& c : cases) {
        // Both are closed before dir is replaced, since the assignment destroys the old directory.
        // The resets in Restart would come too late for that.
        save.reset();
        prefs.reset();
        dir = std::make_unique<test::TempDir>();
        Restart();
        // Counts from the three slots a new store is expected to have: a slotCount of 5 adds two,
        // which must exist before slot 4 can be filled.
        for (int n = 3; n < c.slotCount; ++n) save->AddCharacterSlot();
        for (int slot : c.filled) SaveOwnCharacter(slot, "Own" + std::to_string(slot));
        EXPECT_EQ(MainCharacter::AdoptableSlot(*save), c.adopt) << "case with " << c.filled.size() << " filled";
        EXPECT_EQ(MainCharacter::FirstCharacterSlot(*save), c.fill) << "case with " << c.filled.size() << " filled";
    }
}

TEST_F(MainCharacterTest, AnUnreadableMainSlotAdoptsThePlayersCharacterInsteadOfOverwritingIt) {
    ASSERT_TRUE(test::Gl().Ok()) << test::Gl().Error();
    SaveOwnCharacter(2, "Mine");
    save->SetMainCharacter(2);
    // Snapshots from before the damage; adoption must leave the record, the purchases and the
    // extra count exactly like this.
    const auto before = prefs->Get("Character2");
    const auto owned = save->PurchasedItems();
    const auto extra = save->ItemExtraCount();
    prefs->SetString("MainCharacterSlotId", "two");  // damaged: a text where a number belongs
    // Written out before Restart, which opens the preferences from the directory again.
    ASSERT_TRUE(prefs->Save());
    Restart();
    // The starting point of the test: slot 2 still holds a character, but none is the main one.
    ASSERT_EQ(save->GetMainCharacter(), nullptr);

    Log::StartCapture();
    Element& figure = Figure();
    const bool loaded = MainCharacter::LoadFromSave(figure);
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(loaded);
    EXPECT_NE(log.find("the character in slot 2 becomes the main character"), std::string::npos) << log;
    ASSERT_NE(figure.Find<Character>(), nullptr);
    EXPECT_TRUE(figure.Find<Character>()->IsStandingInScene());  // the main screen's figure lives
    EXPECT_EQ(save->MainCharacterSlotId(), 2);
    ASSERT_NE(save->GetMainCharacter(), nullptr);
    EXPECT_EQ(save->GetMainCharacter()->name, "Mine");
    EXPECT_EQ(prefs->Get("Character2"), before);
    EXPECT_EQ(save->PurchasedItems(), owned);
    EXPECT_EQ(save->ItemExtraCount(), extra);
    EXPECT_TRUE(prefs->HasKey("MainCharacterSlotId.damaged"));
    // Read from a reopened store, so the adopted slot has to have been saved, not just set in
    // memory.
    EXPECT_EQ(Restart().MainCharacterSlotId(), 2);
}

TEST_F(MainCharacterTest, AFirstCharacterGoesIntoAnEmptySlotAndGrantsOnlyFacePartsNotOwned) {
    ASSERT_TRUE(test::Gl().Ok()) << test::Gl().Error();
    const NpcFacialData* facial = NpcFacialData::Find(101);
    ASSERT_NE(facial, nullptr);
    // The face parts are owned already (granted by a first launch whose character was lost).
    for (int id : {facial->BrowTypeId(), facial->EyeTypeId(), facial->MouthTypeId()}) save->PurchaseItem(id, false);
    // Taken after the purchases above, so any further grant by CreateFirstCharacter would change
    // one of the two.
    const auto extra = save->ItemExtraCount();
    const auto owned = save->PurchasedItems();

    Element& figure = Figure();
    MainCharacter::CreateFirstCharacter(figure);
    ASSERT_NE(figure.Find<Character>(), nullptr);
    EXPECT_TRUE(figure.Find<Character>()->IsStandingInScene());
    EXPECT_TRUE(figure.Find<Character>()->IsIdleAnimation());
    // With no slot filled the first choice is slot 2, as in the first row of the slot table above.
    EXPECT_EQ(save->MainCharacterSlotId(), 2);
    ASSERT_NE(save->GetMainCharacter(), nullptr);
    EXPECT_EQ(save->ItemExtraCount(), extra);
    EXPECT_EQ(save->PurchasedItems(), owned);
    // Restart replaces the object behind save, so the next line also asks the reopened store.
    EXPECT_EQ(Restart().MainCharacterSlotId(), 2);
    EXPECT_NE(save->GetMainCharacter(), nullptr);
}

}  // namespace
}  // namespace pelloria
