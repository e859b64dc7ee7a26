// The character slots: which card each slot gets and in what order, the main character's mark,
// deleting, the profile, and slots whose record or picture was damaged.
#include "editor/CharacterSelector.h"

#include <gtest/gtest.h>

#include <fstream>

#include "EditorFixture.h"
#include "character/Character.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Image.h"

namespace pelloria {
namespace {

class CharacterSelectorTest : public test::EditorFixture {
protected:
    // A saved character in `slot` with a real one-pixel picture.
    void SaveCharacter(int slot, const std::string& name) {
        SaveData::Character c;
        c.slotId = slot;
        Image picture(4, 4, Rgba8{255, 200, 220, 255});
        c.thumbnail = picture.EncodePng();
        // The first save returns the stored record, and the name is set on a copy of that record
        // before the second save. Whatever the store filled in on the first save is therefore
        // kept.
        auto stored = save->SaveCharacterSlot(c);
        ASSERT_TRUE(stored);
        auto renamed = *stored;
        renamed.name = name;
        save->SaveCharacterSlot(renamed);
    }
    // Uses EXPECT_NE because the ASSERT macros return without a value, which a function returning
    // a reference cannot do.
    CharacterSelector& OpenSelector() {
        CharacterSelector* s = CharacterSelector::Instance();
        EXPECT_NE(s, nullptr);
        s->Open();
        return *s;
    }
    // The card shown for a saved character, or null when the slot has none. Inactive cards are
    // passed over, so a card that was hidden after a deletion does not count. Tests look the card
    // up again after each change and do not keep the pointer.
    CharacterSlot* Card(int slot) {
        for (CharacterSlot* c : CharacterSelector::Instance()->characterSlots)
            if (c->GetElement().ActiveSelf() && c->saveData && c->saveData->slotId == slot) return c;
        return nullptr;
    }
    // The counterpart of Card for slots without a character; a slot shown correctly is found by
    // just one of the two.
    AddCharacterSlot* EmptyCard(int slot) {
        for (AddCharacterSlot* c : CharacterSelector::Instance()->addCharacterSlots)
            if (c->GetElement().ActiveSelf() && c->SlotIndex() == slot) return c;
        return nullptr;
    }
};

TEST_F(CharacterSelectorTest, EmptySlotsGetAddCardsAndTheCardsRunFromTheLastSlot) {
    SaveCharacter(1, "Mina");
    CharacterSelector& s = OpenSelector();
    // With three slots and a character in slot 1, the cards run 2, 1, 0: an add card, Mina's card,
    // an add card.
    const auto cards = s.ShownCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->Find<AddCharacterSlot>()->SlotIndex(), 2);
    ASSERT_NE(cards[1]->Find<CharacterSlot>(), nullptr);
    EXPECT_EQ(cards[1]->Find<CharacterSlot>()->characterName->GetText(), "Mina");
    EXPECT_EQ(cards[2]->Find<AddCharacterSlot>()->SlotIndex(), 0);
    // An empty card opens the editor on a new character for its slot.
    EmptyCard(2)->OnClicked();
    CharacterEditor* editor = CharacterEditor::Instance();
    EXPECT_TRUE(editor->IsOpened());
    EXPECT_EQ(editor->SlotId(), 2);
    // A new character counts as unchanged until a part is put on, which is why the save button is
    // still hidden.
    EXPECT_FALSE(editor->character->IsDirty());
    EXPECT_FALSE(editor->saveButton->GetElement().ActiveSelf());
}

TEST_F(CharacterSelectorTest, TappingACardMakesItTheMainCharacterAndOnlyThatCardIsMarked) {
    SaveCharacter(0, "A");
    SaveCharacter(2, "B");
    save->SetMainCharacter(0);
    OpenSelector();
    EXPECT_TRUE(Card(0)->IsMarked());
    EXPECT_FALSE(Card(2)->IsMarked());
    Card(2)->OnClickedMainCharacterButton();
    EXPECT_EQ(save->MainCharacterSlotId(), 2);
    EXPECT_FALSE(Card(0)->IsMarked());
    EXPECT_TRUE(Card(2)->IsMarked());
    // A second tap on the main character's card leaves it marked: the button chooses, it does not
    // toggle.
    Card(2)->OnClickedMainCharacterButton();
    EXPECT_TRUE(Card(2)->IsMarked());
}

TEST_F(CharacterSelectorTest, TheMainCharacterCannotBeDeletedAnotherBecomesAnEmptySlot) {
    SaveCharacter(0, "A");
    SaveCharacter(1, "B");
    save->SetMainCharacter(0);
    OpenSelector();
    // The main character gets the plain message box with a refusal, not the yes/no question, and
    // its record stays in the store.
    Card(0)->OnClickedDeleteButton();
    MessageBox* warning = MessageBox::Instance();
    ASSERT_TRUE(warning->IsOpened());
    EXPECT_EQ(warning->title->GetText(), Tr("MessageBox/Warning"));
    EXPECT_EQ(warning->message->GetText(), Tr("Common/FailedToDeleteCharacter"));
    EXPECT_TRUE(save->CharacterSlots()[0]);
    warning->Close();

    Card(1)->OnClickedDeleteButton();
    EXPECT_EQ(MessageBoxYesNo::Instance()->message->GetText(), Tr("Common/DeleteCharacter"));
    Answer(true);
    EXPECT_FALSE(save->CharacterSlots()[1]);
    // The slot changes from one kind of card to the other without the selector being opened again.
    EXPECT_EQ(Card(1), nullptr);
    EXPECT_NE(EmptyCard(1), nullptr);
}

TEST_F(CharacterSelectorTest, TheProfileRenamesTheCardAtOnceAndStoresTheSlot) {
    SaveCharacter(1, "Old");
    OpenSelector();
    Card(1)->OnClickedProfileButton();
    CharacterProfilePopup* profile = CharacterProfilePopup::Instance();
    ASSERT_TRUE(profile->IsOpened());
    EXPECT_EQ(profile->characterName->GetText(), "Old");
    // Thirteen Hangul syllables: the limit counts characters, so twelve stay, whole.
    profile->characterName->SetText("가나다라마바사아자차카타파");
    profile->description->SetText("memo");
    profile->OnClickedCloseButton();
    EXPECT_FALSE(profile->IsOpened());
    // The card shows the new name without the selector being reopened. In UTF-8 a Hangul syllable
    // takes three bytes, so the twelve kept here are 36 bytes; a limit counted in bytes would have
    // left four.
    EXPECT_EQ(Card(1)->characterName->GetText(), "가나다라마바사아자차카타");
    Restart();
    ASSERT_TRUE(save->CharacterSlots()[1]);
    EXPECT_EQ(save->CharacterSlots()[1]->name, "가나다라마바사아자차카타");
    EXPECT_EQ(save->CharacterSlots()[1]->description, "memo");
}

TEST_F(CharacterSelectorTest, ADamagedRecordShowsAnEmptyCardWithANoticeAndIsKeptAside) {
    SaveCharacter(0, "Fine");
    SaveCharacter(1, "Broken");
    // Writes unreadable text straight into the preferences, past SaveData, and commits it. The
    // damage is noticed when Restart loads the slots again.
    prefs->SetString("Character1", "{not json");
    ASSERT_TRUE(prefs->Save());
    Restart();
    OpenSelector();
    ASSERT_NE(EmptyCard(1), nullptr);
    EXPECT_TRUE(EmptyCard(1)->damagedNotice->ActiveSelf());
    // Slot 2 was simply never used. The notice must tell a damaged slot from an empty one, though
    // both show an add card.
    EXPECT_FALSE(EmptyCard(2)->damagedNotice->ActiveSelf());
    // The unreadable text is kept under a second key, so saving a new character in slot 1 need not
    // destroy it.
    EXPECT_EQ(prefs->GetString("Character1.damaged"), "{not json");
    ASSERT_NE(Card(0), nullptr);
    EXPECT_FALSE(Card(0)->damagedNotice->ActiveSelf());
}

TEST_F(CharacterSelectorTest, APictureThatDoesNotDecodeLeavesThePlainCardWithANotice) {
    SaveCharacter(0, "Blurry");
    {
        // The inner block closes the stream, so the bytes are on disk before Restart reads the
        // folder. Only the picture file is overwritten; the name comes from the record, which is
        // still intact, and so the card keeps it.
        std::ofstream png(dir->Path() + "/Character0.png", std::ios::binary | std::ios::trunc);
        png << "not a picture";
    }
    Restart();
    OpenSelector();
    CharacterSlot* card = Card(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->characterName->GetText(), "Blurry");
    EXPECT_FALSE(card->thumbnail->GetElement().ActiveSelf());
    EXPECT_TRUE(card->damagedNotice->ActiveSelf());
}

}  // namespace
}  // namespace pelloria
