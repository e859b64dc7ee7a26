// Sharing a look through the clipboard: one character's copied code dresses another, and copied
// text that is no look changes nothing and says so.
#include "editor/LookCodePopup.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "character/Character.h"
#include "editor/CharacterEditor.h"
#include "editor/PartsItemSelector.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Clipboard.h"

namespace pelloria {
namespace {

class LookCodePopupTest : public test::EditorFixture {};

TEST_F(LookCodePopupTest, ACopiedLookDressesAnotherCharacter) {
    CharacterEditor& e = *CharacterEditor::Instance();
    // A null record opens slot 0 on a new character. The parts are put on without saving, so the
    // copied code has to come from the figure as it is now.
    e.Open(0, nullptr, 0);
    e.itemSelector->ChangePartsItem(101004, 0);
    e.itemSelector->ChangePartsItem(108002, 0);
    LookCodePopup& popup = *LookCodePopup::Instance();
    popup.Open();
    Click(popup.copyButton);
    EXPECT_EQ(Clipboard::GetText(), e.CurrentLookCode());
    popup.Close();
    e.Close();

    e.Open(1, nullptr, 0);
    // Slot 1 starts without a top, so the 108002 found after pasting can only have come from the
    // clipboard.
    ASSERT_EQ(e.character->GetPartsId(PartsSubType::Top), 0);
    popup.Open();
    Click(popup.pasteButton);
    EXPECT_EQ(e.character->GetPartsId(PartsSubType::Eye), 101004);
    EXPECT_EQ(e.character->GetPartsId(PartsSubType::Top), 108002);
    EXPECT_EQ(popup.resultText->GetText(), Tr("LookCodePopup/PutOn"));

    // Text that is no look is refused as a whole: the message changes, and the top from the paste
    // before stays on.
    Clipboard::SetText("a shopping list");
    Click(popup.pasteButton);
    EXPECT_EQ(popup.resultText->GetText(), Tr("LookCodePopup/NotALook"));
    EXPECT_EQ(e.character->GetPartsId(PartsSubType::Top), 108002);
}

}  // namespace
}  // namespace pelloria
