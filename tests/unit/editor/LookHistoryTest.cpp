// Undo and redo in the editor, a random look that keeps what is locked, and a shared look put on
// with only the parts the player has.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "character/Character.h"
#include "data/PartsData.h"
#include "editor/CharacterEditor.h"
#include "editor/LookCode.h"
#include "editor/PartsItemSelector.h"
#include "platform/core/Random.h"

namespace pelloria {
namespace {

class LookHistoryTest : public test::EditorFixture {
protected:
    CharacterEditor& Open() {
        CharacterEditor* e = CharacterEditor::Instance();
        e->Open(0, nullptr, 0);
        return *e;
    }
    // The part worn in a sub-category, or 0 when there is none.
    static int Worn(CharacterEditor& e, PartsSubType sub) { return e.character->GetPartsId(sub); }
};

TEST_F(LookHistoryTest, UndoWalksBackThroughEachChangeAndRedoForward) {
    CharacterEditor& e = Open();
    EXPECT_FALSE(e.undoButton->GetElement().ActiveSelf());
    e.itemSelector->ChangePartsItem(101002, 0);
    e.itemSelector->ChangePartsItem(108001, 0);
    // SelectParts moves the tabs to the tops, and the reset then takes the top off. Moving the
    // tabs is not a step in the history: of the two undos below, the first brings back 108001 and
    // the second already takes away the change that put it on.
    e.itemSelector->SelectParts(108001);
    e.itemSelector->ResetParts();
    ASSERT_EQ(Worn(e, PartsSubType::Top), 0);
    EXPECT_TRUE(e.undoButton->GetElement().ActiveSelf());
    e.Undo();
    EXPECT_EQ(Worn(e, PartsSubType::Top), 108001);
    e.Undo();
    EXPECT_EQ(Worn(e, PartsSubType::Top), 0);
    // The eyes were an earlier step of their own, so undoing the top leaves them alone.
    EXPECT_EQ(Worn(e, PartsSubType::Eye), 101002);
    EXPECT_TRUE(e.redoButton->GetElement().ActiveSelf());
    e.Redo();
    EXPECT_EQ(Worn(e, PartsSubType::Top), 108001);
    // A new change forgets what was undone; the figure still counts as changed for saving.
    e.itemSelector->ChangePartsItem(108002, 0);
    EXPECT_FALSE(e.History().CanRedo());
    EXPECT_TRUE(e.character->IsDirty());
    // The next opening starts a history of its own.
    e.Close();
    Open();
    EXPECT_FALSE(e.History().CanUndo());
}

TEST_F(LookHistoryTest, ARandomLookKeepsLockedSubCategoriesAndWearsOnlyWhatThePlayerHas) {
    CharacterEditor& e = Open();
    e.itemSelector->ChangePartsItem(101004, 0);
    e.ToggleLock(PartsSubType::Eye);
    // A fixed seed gives the same twenty looks on each run, so a failure can be repeated.
    Random::Seed(11);
    for (int round = 0; round < 20; ++round) {
        e.Randomize();
        EXPECT_EQ(Worn(e, PartsSubType::Eye), 101004);
        // Being owned is not enough: reward parts and parts with a BoutiqueIndex of 1 or more must
        // not be drawn either.
        for (int id : e.character->EquippedParts()) {
            const PartsData* p = PartsData::Find(id);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(e.itemSelector->HasItem(id)) << id;
            EXPECT_FALSE(p->IsReward() || p->BoutiqueIndex() >= 1) << id;
        }
        // A onepiece and a top exclude each other, so a random look may have one of them but not
        // both. Front hair, checked next, must be there in each round.
        EXPECT_FALSE(Worn(e, PartsSubType::Onepiece) != 0 && Worn(e, PartsSubType::Top) != 0);
        EXPECT_NE(Worn(e, PartsSubType::HairFront), 0);
    }
    // Undo goes back to an earlier look but does not touch the locks.
    e.Undo();
    EXPECT_EQ(Worn(e, PartsSubType::Eye), 101004);
    EXPECT_TRUE(e.IsLocked(PartsSubType::Eye));
    e.ToggleLock(PartsSubType::Eye);
    EXPECT_FALSE(e.IsLocked(PartsSubType::Eye));
}

TEST_F(LookHistoryTest, ASharedLookPutsOnTheOwnedPartsAndCountsTheOthers) {
    CharacterEditor& e = Open();
    SaveData::Character shared;
    shared.partIds = {101002, 108001, 113001};  // 113001: a hat for cookies, not owned
    // One entry for each part, in the same order as partIds; 0 means no colour variation.
    shared.colorIds = {0, 0, 0};
    // Starts at a value no count can have, so the 1 below must have been written by ApplyLookCode.
    // Of the three parts the eyes and the top are put on and the hat is left out.
    int skipped = -1;
    std::string error;
    ASSERT_TRUE(e.ApplyLookCode(LookCode::Encode(shared), skipped, error)) << error;
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(Worn(e, PartsSubType::Eye), 101002);
    EXPECT_EQ(Worn(e, PartsSubType::Top), 108001);
    EXPECT_EQ(Worn(e, PartsSubType::Hat), 0);
    EXPECT_FALSE(e.ApplyLookCode("PL1.nonsense*", skipped, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Worn(e, PartsSubType::Top), 108001);
    // A single undo takes the top off again, so the refused code in between added no step to the
    // history.
    e.Undo();
    EXPECT_EQ(Worn(e, PartsSubType::Top), 0);
}

}  // namespace
}  // namespace pelloria
