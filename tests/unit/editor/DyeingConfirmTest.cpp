// Dyeing: spare copies and potions become locked colours of the part, never more than it has.
#include <set>

#include "EditorFixture.h"
#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "editor/DyeingConfirm.h"
#include "platform/core/Random.h"

namespace pelloria::test {
namespace {

constexpr int kEye = 101001;  // six colours, the first one free

class DyeingConfirmTest : public EditorFixture {
protected:
    // `extra` spare copies of the eye and exactly `potions` potions.
    void Hold(int extra, int potions) {
        save->PurchaseItem(kEye, false);  // the free part's first copy is a spare one
        for (int i = 1; i < extra; ++i) save->PurchaseItem(kEye, false);
        if (extra == 0) save->RemoveItemExtraCount(kEye, 1);
        const int now = save->variables.DyeingPotion.Value();
        if (now > potions) save->Debit(MoneyType::DyeingPotion, now - potions);
        if (now < potions) save->Credit(MoneyType::DyeingPotion, potions - now);
    }
    int Extra() const {
        const auto it = save->ItemExtraCount().find(kEye);
        return it == save->ItemExtraCount().end() ? 0 : it->second;
    }
};

struct DyeCase {
    int extra, potions, asked;
    int obtained;  // also the potions and copies spent
};

TEST_F(DyeingConfirmTest, SpendsOnePotionAndOneCopyPerColourObtained) {
    const DyeCase cases[] = {
        {4, 2, 2, 2},  // potions run out first
        {4, 5, 1, 1},  // the player chose fewer
        {8, 9, 8, 5},  // only five colours are still locked: the draw stops there
        {2, 0, 2, 0},  // no potions: nothing happens
        {0, 5, 3, 0},  // no spare copies
    };
    for (const DyeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "extra " << c.extra << ", potions " << c.potions << ", asked " << c.asked);
        dir = std::make_unique<TempDir>();
        Restart();
        Hold(c.extra, c.potions);
        const std::vector<int> lockedBefore = DyeingConfirm::LockedVariations(kEye);
        ASSERT_EQ(lockedBefore.size(), 5u);
        EXPECT_EQ(DyeingConfirm::MaxPotionCount(kEye), std::min({c.extra, c.potions, 5}));

        const std::set<int> got = DyeingConfirm::Dye(kEye, c.asked);
        EXPECT_EQ(static_cast<int>(got.size()), c.obtained);
        EXPECT_EQ(save->variables.DyeingPotion.Value(), c.potions - c.obtained);
        EXPECT_EQ(Extra(), c.extra - c.obtained);
        for (int id : got) {
            EXPECT_NE(std::find(lockedBefore.begin(), lockedBefore.end(), id), lockedBefore.end()) << id;
            EXPECT_TRUE(save->VariationColors().count(id));
        }
        EXPECT_EQ(DyeingConfirm::LockedVariations(kEye).size(), 5u - got.size());
    }
}

TEST_F(DyeingConfirmTest, AllColoursDyedLeaveNothingToSpend) {
    Hold(7, 7);
    EXPECT_EQ(DyeingConfirm::Dye(kEye, 5).size(), 5u);
    EXPECT_TRUE(DyeingConfirm::LockedVariations(kEye).empty());
    EXPECT_EQ(DyeingConfirm::MaxPotionCount(kEye), 0);
    EXPECT_TRUE(DyeingConfirm::Dye(kEye, 2).empty());
    EXPECT_EQ(save->variables.DyeingPotion.Value(), 2);
    EXPECT_EQ(Extra(), 2);
}

TEST_F(DyeingConfirmTest, APartWithoutColoursGivesAndTakesNothing) {
    Hold(3, 3);
    constexpr int kNoSuchPart = 999999;
    EXPECT_TRUE(DyeingConfirm::LockedVariations(kNoSuchPart).empty());
    EXPECT_TRUE(DyeingConfirm::Dye(kNoSuchPart, 3).empty());
    EXPECT_EQ(save->variables.DyeingPotion.Value(), 3);
}

TEST_F(DyeingConfirmTest, TheSeededDrawRepeatsAndIsKeptAfterARestart) {
    Hold(2, 5);
    Random::Seed(7);
    const std::set<int> first = DyeingConfirm::Dye(kEye, 2);
    ASSERT_EQ(first.size(), 2u);

    Restart();
    for (int id : first) EXPECT_TRUE(save->VariationColors().count(id)) << id;
    EXPECT_EQ(save->variables.DyeingPotion.Value(), 3);
    EXPECT_EQ(Extra(), 0);

    dir = std::make_unique<TempDir>();
    Restart();
    Hold(2, 5);
    Random::Seed(7);
    EXPECT_EQ(DyeingConfirm::Dye(kEye, 2), first);
}

}  // namespace
}  // namespace pelloria::test

#include "app/palette/ColorClassMarks.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "platform/ui/Graphics.h"

namespace pelloria::test {
namespace {

TEST_F(DyeingConfirmTest, ResultDotsShowTheClassWhatIsNewAndWhatIsStillLocked) {
    Element& root = Build(R"({"name":"dots","rect":{"anchor":[0.5,0.5],"size":[400,60]}})");
    std::vector<GetDyeingColorSlot*> slots;
    const auto* variations = ColorVariationManager::Instance().GetData(kEye);
    ASSERT_TRUE(variations);
    constexpr int kBlue = 20100102;
    FillDyeingColorSlots(root, slots, *variations, {kBlue});
    ASSERT_EQ(slots.size(), variations->size());

    // The free brown is unlocked; the blue is new in this result but, not yet obtained here, locked.
    EXPECT_FALSE(slots[0]->notYet->ActiveSelf());
    EXPECT_FALSE(slots[0]->check->ActiveSelf());
    EXPECT_TRUE(slots[1]->check->ActiveSelf());
    EXPECT_TRUE(slots[1]->notYet->ActiveSelf());
    save->ObtainVariationColor(kBlue);
    FillDyeingColorSlots(root, slots, *variations, {kBlue});
    EXPECT_FALSE(slots[1]->notYet->ActiveSelf());
    const Color blue = *GetDyeingColorSlot::GetColorCode(ColorPropertyType::Blue);
    EXPECT_EQ(slots[1]->image->color, glm::vec4(blue.r, blue.g, blue.b, blue.a));
    EXPECT_FALSE(slots[1]->noneColor->ActiveSelf());

    // The colour-blind letters appear at once on the dots shown, and the choice is kept.
    EXPECT_FALSE(slots[1]->classMark->GetElement().ActiveSelf());
    ColorClassMarks::SetEnabled(true);
    EXPECT_TRUE(slots[1]->classMark->GetElement().ActiveSelf());
    EXPECT_EQ(slots[1]->classMark->GetText(), ColorClassMarks::Letter(ColorPropertyType::Blue));
    EXPECT_FALSE(ColorClassMarks::Letter(ColorPropertyType::Blue).empty());
    Restart();
    EXPECT_TRUE(ColorClassMarks::Enabled());
    ColorClassMarks::SetEnabled(false);
}

}  // namespace
}  // namespace pelloria::test

#include "app/MessageBox.h"

namespace pelloria::test {
namespace {

TEST_F(DyeingConfirmTest, TheCountStaysWithinWhatCanBeSpentAndConfirmingSpendsIt) {
    Build(R"({"name":"dyeCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
              "components":[{"type":"Canvas"}],"children":[{"template":"DyeingConfirm"}]})");
    DyeingConfirm* confirm = DyeingConfirm::Instance();
    ASSERT_TRUE(confirm);
    confirm->Initialize();
    Hold(4, 2);
    confirm->Open(nullptr, kEye);
    EXPECT_EQ(confirm->potionCountText->GetText(), "2");
    Click(confirm->plusButton);
    EXPECT_EQ(confirm->usingPotionCount, 2);
    Click(confirm->minusButton);
    Click(confirm->minusButton);
    EXPECT_EQ(confirm->potionCountText->GetText(), "1");
    Click(confirm->confirmButton);
    EXPECT_FALSE(confirm->IsOpened());
    EXPECT_EQ(Extra(), 3);
    EXPECT_EQ(save->variables.DyeingPotion.Value(), 1);
    // Without the reward popup the plain notice tells the result.
    ASSERT_TRUE(MessageBox::Instance());
    EXPECT_TRUE(MessageBox::Instance()->IsOpened());
}

}  // namespace
}  // namespace pelloria::test
