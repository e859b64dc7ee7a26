// Saving and closing the editor: the save button follows the changes, a save stores the slot
// with its picture, closing with changes asks first, and a quest never saves.
#include "editor/CharacterEditor.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "character/Character.h"
#include "character/Thumbnail.h"
#include "editor/CharacterSelector.h"
#include "editor/PartsItemSelector.h"
#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {

class CharacterEditorTest : public test::EditorFixture {
protected:
    // Opens the editor on what the store holds for `slot`, which is null for a slot without a
    // character. An episode other than 0 opens it for a quest. The Frame lets the save button
    // catch up with the new state before a test looks at it.
    CharacterEditor& Open(int slot, int episode = 0) {
        CharacterEditor* e = CharacterEditor::Instance();
        e->Open(slot, save->CharacterSlots()[static_cast<std::size_t>(slot)], episode);
        Frame();
        return *e;
    }
};

TEST_F(CharacterEditorTest, SavingStoresTheSlotWithAPictureAndHidesTheButtonAgain) {
    CharacterEditor& e = Open(1);
    EXPECT_FALSE(e.saveButton->GetElement().ActiveSelf());
    e.itemSelector->ChangePartsItem(101002, 0);
    Frame();
    ASSERT_TRUE(e.saveButton->GetElement().ActiveSelf());
    Click(e.saveButton);
    Frame();
    EXPECT_FALSE(e.saveButton->GetElement().ActiveSelf());
    EXPECT_TRUE(e.IsOpened());
    // Replaces the store with one read from the same folder, so the checks below see what was
    // written and not what was still in memory. The editor belongs to the scene and `e` stays
    // valid.
    Restart();
    const auto record = save->CharacterSlots()[1];
    ASSERT_TRUE(record);
    EXPECT_NE(std::find(record->partIds.begin(), record->partIds.end(), 101002), record->partIds.end());
    const auto picture = ThumbnailSprite(record->thumbnail);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, static_cast<int>(e.characterImage->GetElement().Size().x));
}

TEST_F(CharacterEditorTest, ClosingWithChangesAsksAndYesSavesNoDiscards) {
    // The order matters: answering no leaves slot 0 empty for the second round. With yes first,
    // the record saved then would still be there when the no round expects an empty slot.
    for (bool yes : {false, true}) {
        CharacterEditor& e = Open(0);
        e.itemSelector->ChangePartsItem(101004, 0);
        Click(e.closeButton);
        ASSERT_TRUE(MessageBoxYesNo::Instance()->IsOpened());
        EXPECT_EQ(MessageBoxYesNo::Instance()->message->GetText(), Tr("Common/ConfirmSave"));
        Answer(yes);
        EXPECT_FALSE(e.IsOpened());
        EXPECT_EQ(save->CharacterSlots()[0] != nullptr, yes);
    }
}

TEST_F(CharacterEditorTest, ClosingWithoutChangesOrInAQuestAsksNothingAndSavesNothing) {
    CharacterEditor& e = Open(0);
    Click(e.closeButton);
    EXPECT_FALSE(e.IsOpened());
    // The same editor object opens again, now for a quest, so `e` still refers to it. Here a
    // changed part neither shows the save button nor brings up the question on closing.
    Open(0, 101);
    EXPECT_FALSE(e.saveButton->GetElement().ActiveSelf());
    e.itemSelector->ChangePartsItem(112001, 0);
    Frame();
    EXPECT_FALSE(e.saveButton->GetElement().ActiveSelf());
    Click(e.closeButton);
    EXPECT_FALSE(e.IsOpened());
    EXPECT_FALSE(MessageBoxYesNo::Instance()->IsOpened());
    EXPECT_FALSE(save->CharacterSlots()[0]);
}

TEST_F(CharacterEditorTest, ClosingRefreshesTheSlotCards) {
    CharacterSelector::Instance()->Open();
    EXPECT_EQ(CharacterSelector::Instance()->characterSlots.size(), 0u);
    CharacterEditor& e = Open(2);
    e.itemSelector->ChangePartsItem(101002, 0);
    // Saving first leaves no unsaved changes, so the click on the close button closes the editor
    // at once. Without it the yes/no box would open and wait for an answer.
    e.Save();
    Click(e.closeButton);
    // The selector was opened while no slot had a character and is not opened again, so this one
    // card can only come from the refresh on closing.
    ASSERT_EQ(CharacterSelector::Instance()->characterSlots.size(), 1u);
    EXPECT_TRUE(CharacterSelector::Instance()->characterSlots[0]->GetElement().ActiveSelf());
}

}  // namespace
}  // namespace pelloria
