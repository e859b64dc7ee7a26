// Browsing, putting on, taking off and buying parts in the editor, on the shipped layouts, the
// game's tables and rig and a real save store.
#include "editor/PartsItemSelector.h"

#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/Parts.h"
#include "data/PartsData.h"
#include "editor/CategoryButtons.h"
#include "editor/CharacterEditor.h"
#include "editor/ItemSlot.h"
#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {

// The helpers ask for the editor's singleton on every call and store no pointer, so they follow
// whatever the editor holds at that moment. Selector() and Figure() are meant for use after
// OpenEditor(), which puts the editor into the mode under test.
class PartsItemSelectorTest : public test::EditorFixture {
protected:
    // Episode 0 opens the normal dressing room; a quest's episode number, such as 101 below, opens
    // quest mode with its own set of tabs.
    CharacterEditor& OpenEditor(int episode = 0) {
        CharacterEditor* editor = CharacterEditor::Instance();
        EXPECT_NE(editor, nullptr);
        editor->Open(0, nullptr, episode);
        return *editor;
    }
    PartsItemSelector& Selector() { return *CharacterEditor::Instance()->itemSelector; }
    Character& Figure() { return *CharacterEditor::Instance()->character; }
    // Keeps the order of the slots, so a comparison with a literal list checks the sorting as well
    // as the contents.
    std::vector<int> ListedIds() {
        std::vector<int> ids;
        for (ItemSlot* s : Selector().ListedSlots()) ids.push_back(s->TypeId());
        return ids;
    }
    // Null means the part is not in the list now shown, which depends on the chosen tab and, for
    // some parts, on ownership.
    ItemSlot* SlotOf(int id) {
        for (ItemSlot* s : Selector().ListedSlots())
            if (s->TypeId() == id) return s;
        return nullptr;
    }
    // Calls the slot's click handler directly, without a pointer event. A fatal assertion ends
    // only this helper, so the calling test goes on to its next line.
    void Tap(int id) {
        ItemSlot* s = SlotOf(id);
        ASSERT_NE(s, nullptr) << id << " is not listed";
        s->OnClickedButton();
    }
    // Chooses the main tab and sub tab of a part's sub-type.
    void ShowSubType(int partId) {
        // Selecting a part moves both tab rows to its place; the check on the next line makes sure
        // later lookups read the intended list.
        Selector().SelectParts(partId);
        ASSERT_EQ(Selector().SelectedSubCategory(), PartsData::Find(partId)->PartsSubType());
    }
};

TEST_F(PartsItemSelectorTest, NormalModeOpensOnTheEyesInTableOrderWithoutPartsNotYetOwned) {
    OpenEditor();
    EXPECT_EQ(Selector().SelectedSubCategory(), PartsSubType::Eye);
    EXPECT_TRUE(Selector().MainButton(PartsMainType::Face)->IsSelected());
    // The NPC eyes 101501.. are not shown until owned; cookie eyes are shown with their price.
    EXPECT_EQ(ListedIds(), (std::vector<int>{101001, 101002, 101003, 101004, 101005, 101006, 101007}));
    // The purchase goes straight to the save store, past the editor, so a part is selected again
    // before the list is read.
    save->PurchaseItem(101501, false);
    Selector().SelectParts(101001);
    EXPECT_EQ(ListedIds().back(), 101501);
}

// Quest mode and normal mode share one editor object. Closing and reopening it without an episode
// must therefore undo the hidden tabs and the start on tops, or a quest would leave its limits
// behind.
TEST_F(PartsItemSelectorTest, QuestModeHidesFaceAndHairAndStartsOnTops) {
    OpenEditor(101);
    EXPECT_FALSE(Selector().MainButton(PartsMainType::Face)->GetElement().ActiveSelf());
    EXPECT_FALSE(Selector().MainButton(PartsMainType::Hair)->GetElement().ActiveSelf());
    EXPECT_TRUE(Selector().MainButton(PartsMainType::TopParts)->IsSelected());
    EXPECT_EQ(Selector().SelectedSubCategory(), PartsSubType::Top);
    CharacterEditor::Instance()->Close();
    OpenEditor();
    EXPECT_TRUE(Selector().MainButton(PartsMainType::Face)->GetElement().ActiveSelf());
    EXPECT_EQ(Selector().SelectedSubCategory(), PartsSubType::Eye);
}

// Walks through wearing, replacing and removing. One sub-type holds one part, so 101004 pushes out
// 101002 and its selection, and id 0 stands for an empty place.
TEST_F(PartsItemSelectorTest, TappingAPartPutsItOnAndTappingItAgainTakesItOff) {
    OpenEditor();
    Tap(101002);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Eye), 101002);
    EXPECT_TRUE(SlotOf(101002)->IsSelected());
    EXPECT_TRUE(Figure().IsDirty());
    Tap(101004);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Eye), 101004);
    EXPECT_FALSE(SlotOf(101002)->IsSelected());
    Tap(101004);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Eye), 0);
    EXPECT_FALSE(SlotOf(101004)->IsSelected());
}

TEST_F(PartsItemSelectorTest, APartWithColourVariationsIsWornInTheFirstOfThem) {
    OpenEditor();
    Tap(101001);
    const auto* variations = ColorVariationManager::Instance().GetData(101001);
    ASSERT_TRUE(variations && !variations->empty());
    // The figure and the slot each keep a colour id; both must name the first variation, or the
    // list would show another colour than the one worn.
    EXPECT_EQ(Figure().GetColorId(PartsSubType::Eye), variations->front()->Key());
    EXPECT_EQ(SlotOf(101001)->SelectedColorVariationId(), variations->front()->Key());
}

TEST_F(PartsItemSelectorTest, BuyingDebitsThePriceAndOwnsThePartInOneCommitWithoutPuttingItOn) {
    OpenEditor();
    const int before = save->variables.Cookie.Value();
    ItemSlot* slot = SlotOf(101003);
    ASSERT_TRUE(slot->cookieMark->ActiveSelf());
    Tap(101003);
    // Counted after the tap and before the answer, so the difference covers the purchase alone.
    // Exactly one commit means the debit and the ownership are stored together, and an
    // interruption cannot keep one without the other.
    const auto commits = prefs->CommitCount();
    Answer(true);
    EXPECT_EQ(prefs->CommitCount(), commits + 1);
    EXPECT_EQ(save->variables.Cookie.Value(), before - 150);
    EXPECT_TRUE(save->PurchasedItems().count(101003));
    EXPECT_FALSE(slot->cookieMark->ActiveSelf());
    EXPECT_NE(Figure().GetPartsId(PartsSubType::Eye), 101003);
    // Owned now: the next tap puts it on for nothing.
    Tap(101003);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Eye), 101003);
    EXPECT_EQ(save->variables.Cookie.Value(), before - 150);

    // Restarting on the same folder reads the save back from storage, which shows that the
    // purchase was written and not just held in memory.
    Restart();
    EXPECT_EQ(save->variables.Cookie.Value(), before - 150);
    EXPECT_TRUE(save->PurchasedItems().count(101003));
}

TEST_F(PartsItemSelectorTest, SayingNoOrBeingShortBuysNothing) {
    OpenEditor();
    const int before = save->variables.Cookie.Value();
    Tap(101003);
    Answer(false);
    EXPECT_EQ(save->variables.Cookie.Value(), before);
    // Leaves exactly 10 cookies, too few for the price of 150. The tap must then lead to the plain
    // notice and never reach the yes/no question, with the 10 cookies untouched.
    save->Debit(MoneyType::Cookie, before - 10);
    Tap(101003);
    MessageBox* notice = MessageBox::Instance();
    ASSERT_TRUE(notice->IsOpened());
    EXPECT_EQ(notice->message->GetText(), Tr("Common/NotEnoughCookie"));
    EXPECT_FALSE(MessageBoxYesNo::Instance()->IsOpened());
    EXPECT_EQ(save->variables.Cookie.Value(), 10);
    EXPECT_FALSE(save->PurchasedItems().count(101003));
}

TEST_F(PartsItemSelectorTest, TheFirstLookAtANewPartClearsItsMarksOnTheSlotAndTheTabs) {
    // Bought before the editor opens, so the marks must come from the saved list of new parts.
    save->PurchaseItem(102002, true);
    OpenEditor();
    CategoryMainButton* face = Selector().MainButton(PartsMainType::Face);
    ASSERT_TRUE(face->newMark->ActiveSelf());
    ASSERT_FALSE(Selector().MainButton(PartsMainType::Hair)->newMark->ActiveSelf());
    // Uses the neighbour 102001 to reach the tab, because choosing 102002 itself could count as
    // the first look and clear the marks too early.
    ShowSubType(102001);
    CategorySubButton* brow = Selector().subButtons[2];
    EXPECT_TRUE(brow->newMark->ActiveSelf());
    EXPECT_TRUE(SlotOf(102002)->newMark->ActiveSelf());
    // 102002 is the only new part here, so one look empties the saved list and must clear the
    // slot, its sub tab and the main tab above it.
    Tap(102002);
    EXPECT_FALSE(save->NewPartsItems().count(102002));
    EXPECT_FALSE(SlotOf(102002)->newMark->ActiveSelf());
    EXPECT_FALSE(brow->newMark->ActiveSelf());
    EXPECT_FALSE(face->newMark->ActiveSelf());
}

TEST_F(PartsItemSelectorTest, TheSkinTabListsTheShadingsBesideTheSkinColourAndStaysWhenTheColoursClose) {
    OpenEditor();
    Selector().subButtons[0]->Select();
    ASSERT_EQ(Selector().SelectedSubCategory(), PartsSubType::Skin);
    EXPECT_TRUE(Selector().subButtons[0]->selected->ActiveSelf());
    EXPECT_EQ(ListedIds(), (std::vector<int>{100001, 100002, 100003, 100004}));
    // The skin colour is there for a bare figure too.
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Skin), 0);
    EXPECT_TRUE(Selector().paletteButton->GetElement().ActiveSelf());
    Tap(100004);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Skin), 100004);
    // Stands in for the palette closing. The tab must stay on the skin, so that the next tap still
    // finds a shading to put on.
    Selector().OnColorPaletteClosed();
    EXPECT_EQ(Selector().SelectedSubCategory(), PartsSubType::Skin);
    EXPECT_TRUE(SlotOf(100004)->IsSelected());
    Tap(100003);
    EXPECT_EQ(Figure().GetPartsId(PartsSubType::Skin), 100003);
    // The skin colours hide the reset button; leaving them for another tab brings it back.
    ASSERT_NE(Selector().resetButton, nullptr);
    Selector().subButtons[0]->Select();
    EXPECT_FALSE(Selector().resetButton->GetElement().ActiveSelf());
    Selector().subButtons[1]->Select();
    Selector().OnColorPaletteClosed();
    EXPECT_EQ(Selector().SelectedSubCategory(), PartsSubType::Eye);
    EXPECT_TRUE(Selector().resetButton->GetElement().ActiveSelf());
}

TEST_F(PartsItemSelectorTest, EveryMainCategoryListsItsSubCategoriesAndParts) {
    OpenEditor();
    for (int main = 0; main < PartsSubTypes::kMainTypeCount; ++main) {
        Selector().MainButton(static_cast<PartsMainType>(main))->Select();
        const auto subs = PartsSubTypes::SubTypes[static_cast<std::size_t>(main)];
        int shown = 0;
        // The same row of buttons serves each main tab, so only the active ones are counted and
        // compared with the table's sub-types for that tab.
        for (CategorySubButton* b : Selector().subButtons) shown += b->GetElement().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(subs.size())) << main;
        EXPECT_FALSE(ListedIds().empty()) << main;
    }
}

}  // namespace
}  // namespace pelloria
