// Handling placed things by touch: the frame around a small object, a second finger ignored, the
// corner handle's turn snapping from where the finger went down, size limits of a character, and
// the pose panel's marks.
#include "StudioFixture.h"
#include "character/Character.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"
#include "studio/PoseSelector.h"
#include "studio/SceneRules.h"
#include "studio/Studio.h"

namespace pelloria::test {
namespace {

// Gives each test an open studio that has already run one frame. The base fixture is set up before
// the studio is fetched, and the studio is closed while that fixture still stands, so the two
// orders mirror each other.
class ManipulationTest : public StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        studio = Studio::Instance();
        studio->Open(false);
        Frame();
    }
    void TearDown() override {
        studio->Close();
        StudioFixture::TearDown();
    }
    // Builds a record with slot id 0 and defaults elsewhere. The selection test calls it twice to
    // get two separate figures from equal records.
    Entity* PlaceCharacter() {
        SaveData::Character record;
        record.slotId = 0;
        return studio->AddCharacter(record);
    }
    Studio* studio = nullptr;
};

TEST_F(ManipulationTest, SmallObjectsGetTheSmallestFrameAndASecondFingerIsIgnored) {
    Entity* box = studio->AddTextBox(1);
    ASSERT_NE(box, nullptr);
    // Both sides lie under the frame's minimum of 200, so 50 x 40 becomes 200 x 200. The frame
    // takes its size during Frame(), hence the call before the check.
    box->GetElement().SetSize({50, 40});
    Frame();
    SelectedObjectMenu* menu = studio->background->selectedObjectMenu;
    EXPECT_EQ(menu->GetElement().Size(), glm::vec2(200, 200));

    // Adding the box has selected it; without this the null check on lastSelectedEntity below
    // would fail for a reason that has nothing to do with the second finger.
    studio->background->Deselected();
    auto* drag = box->GetElement().Find<DragHandler>();
    PointerInput::Instance().PointerDown(7, {5, 5});
    // Two pointers are now down, so the press handed to the handler must be ignored. After
    // CancelAll the very same event is accepted, which shows that the count of fingers decided and
    // not the event.
    PointerInput::Instance().PointerDown(8, {15, 5});
    PointerEvent e;
    e.position = box->GetElement().WorldPosition();
    drag->OnPointerDown(e);
    EXPECT_FALSE(drag->isSelected);
    EXPECT_EQ(studio->background->lastSelectedEntity, nullptr);
    PointerInput::Instance().CancelAll();
    drag->OnPointerDown(e);
    EXPECT_TRUE(drag->isSelected);
}

TEST_F(ManipulationTest, TheFrameTurnsWithItsEntityAndItsButtonsStayUpright) {
    Entity* box = studio->AddTextBox(1);
    box->GetElement().localRotation = 90;
    Frame();
    SelectedObjectMenu* menu = studio->background->selectedObjectMenu;
    EXPECT_FLOAT_EQ(menu->GetElement().localRotation, 90.0f);
    for (UIButton* b : {menu->deleteButton, menu->flipButton}) {
        ASSERT_NE(b, nullptr);
        // Upright on screen: its own x axis still points right.
        const glm::vec3 right = b->GetElement().WorldMatrix() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.y, 0.0f, 1e-4f);
        EXPECT_GT(right.x, 0.0f);
    }
}

TEST_F(ManipulationTest, CornerTurnsSnapAndAreMeasuredFromThePress) {
    Entity* box = studio->AddTextBox(1);
    Frame();
    RotateScaleButton* handle = studio->background->selectedObjectMenu->rotateScaleButton;
    const glm::vec2 centre = box->GetElement().WorldPosition();
    struct Case {
        float degrees, expected;
    };
    // With a tolerance of 3 degrees, 88.5 is 1.5 from 90 and snaps, 86.9 is 3.1 away and stays,
    // and -2 snaps to 0.
    for (const Case& c : {Case{88.5f, 90.0f}, Case{86.9f, 86.9f}, Case{-2.0f, 0.0f}}) {
        // Turn and size start afresh for each case; otherwise the previous result would be the
        // base of the next drag.
        box->GetElement().localRotation = 0;
        box->GetElement().localScale = {1, 1, 1};
        PointerEvent e;
        e.pressPosition = centre + glm::vec2(100, 0);
        e.position = centre + glm::vec2(110, 0);  // the drag begins a few pixels after the press
        handle->OnBeginDrag(e);
        const float r = glm::radians(c.degrees);
        // Ends at the press's own distance of 100, so the size must stay 1. Measured from the
        // drag's beginning at 110 it would be 100 / 110, about 0.91.
        e.position = centre + 100.0f * glm::vec2(std::cos(r), std::sin(r));
        handle->OnDrag(e);
        handle->OnEndDrag(e);
        EXPECT_NEAR(scene::NormalizeDegrees(box->GetElement().localRotation), c.expected, 0.01f) << c.degrees;
        EXPECT_NEAR(box->GetElement().localScale.y, 1.0f, 1e-4f) << c.degrees;
    }
}

TEST_F(ManipulationTest, CharacterSizesStayWithinTheButtonsAndPosesFollowTheSelection) {
    Entity* figure = PlaceCharacter();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->character, nullptr);
    studio->OnEntityTouched(*figure);
    SelectedObjectMenu* menu = studio->background->selectedObjectMenu;
    // The level stops at 5 and the disabled mark appears; the single step down afterwards must
    // clear it again.
    for (int i = 0; i < 6; ++i) menu->OnClickedSize(true);
    EXPECT_EQ(figure->character->SizeLevel(), 5);
    EXPECT_TRUE(menu->sizeUpDisable->ActiveSelf());
    menu->OnClickedSize(false);
    EXPECT_FALSE(menu->sizeUpDisable->ActiveSelf());

    PoseSelector* poses = studio->poseSelector;
    menu->OnClickedPose();
    ASSERT_TRUE(poses->IsOpened());
    ASSERT_GE(poses->itemSlots.size(), 2u);
    poses->OnSelectedPoseSlot(poses->itemSlots[1]);
    EXPECT_EQ(figure->PoseId(), poses->itemSlots[1]->TypeId());
    poses->SelectCategory(PoseType::Expression);
    // itemSlots is read again after the change of tab, so index 0 is now an expression and not a
    // pose.
    poses->OnSelectedPoseSlot(poses->itemSlots[0]);
    const int expression = figure->ExpressionId();
    EXPECT_NE(expression, 0);
    // Reset in the expressions' tab clears only the expression.
    poses->OnSelectedPoseSlot(nullptr);
    EXPECT_EQ(figure->ExpressionId(), 0);
    EXPECT_NE(figure->PoseId(), 0);
    // Another character selected: the marks follow it at once.
    Entity* other = PlaceCharacter();
    studio->OnEntityTouched(*other);
    // The panel stays open while the selection changes, and the new figure has no expression
    // chosen, so a mark left from the first one would show up here.
    for (PoseSlot* slot : poses->itemSlots) EXPECT_FALSE(slot->IsSelected());
    poses->Close();
    poses->Close();  // closing a closed panel does nothing
    EXPECT_FALSE(poses->IsOpened());
}

}  // namespace
}  // namespace pelloria::test
