/*
 * Lets the player pick, move, turn, scale, flip, resize and delete placed things. A press on
 * DragHandler asks the scene's host and, if allowed, marks the thing selected; only then can a
 * drag move it. SelectedObjectMenu holds the picked entity, hands it to the corner handle, and
 * copies the entity's position, turn and size onto its own frame on each late update, so a change
 * made by any route shows there. Finished drags and flips mark the scene dirty and tell its host,
 * if there is one. Initialize has to give the menu its scene first, or its delete and pose buttons
 * do nothing.
 */
#include "studio/ObjectManipulation.h"

#include <cmath>
#include <initializer_list>

#include "app/UIButton.h"
#include "character/Character.h"
#include "data/GameConst.h"
#include "platform/scene/Element.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Template.h"
#include "platform/ui/Widgets.h"
#include "studio/Background.h"
#include "studio/Entity.h"
#include "studio/SceneRules.h"

namespace pelloria {

namespace {
bool MoreThanOneFinger() { return PointerInput::Instance().TouchCount() > 1; }
void ShowElement(Element* e, bool on) {
    if (e) e->SetActive(on);
}
}  // namespace

// ---- DragHandler ----

void DragHandler::OnCreated() {
    entity = GetElement().Find<Entity>();
    inputField = GetElement().FindInChildren<InputField>(true);
}

// Searched for on each use and not stored, so it follows the thing's current parent. Null when the
// thing is not under a Background, and a press is then ignored.
Background* DragHandler::Scene() const { return GetElement().FindInParents<Background>(); }

void DragHandler::OnPointerDown(PointerEvent&) {
    if (MoreThanOneFinger() || !entity) return;
    Background* scene = Scene();
    if (!scene) return;
    // The host can refuse the touch, which leaves the thing unselected and so not draggable. With
    // no host the touch is accepted.
    if (scene->host && !scene->host->OnEntityTouched(*entity)) return;
    isSelected = true;
}

void DragHandler::OnBeginDrag(PointerEvent& e) {
    if (!isSelected || MoreThanOneFinger()) return;
    dragging_ = true;
    // Keeps the grabbed spot under the finger: with the thing at x 100 and the finger at 110 the
    // offset is 10, so a finger at 150 puts the thing at 140, without a jump.
    offset = e.position - GetElement().WorldPosition();
    // A text box dragged does not start editing.
    if (inputField) inputField->SetEnabled(false);
}

void DragHandler::OnDrag(PointerEvent& e) {
    if (!isSelected || !dragging_ || MoreThanOneFinger()) return;
    GetElement().SetWorldPosition(e.position - offset);
}

void DragHandler::OnEndDrag(PointerEvent&) {
    // Comes before the checks, so the field is usable again even if the thing was deselected
    // during the drag.
    if (inputField) inputField->SetEnabled(true);
    if (!isSelected || !dragging_) return;
    dragging_ = false;
    if (Background* scene = Scene()) {
        scene->SetDirty();
        if (scene->host) scene->host->OnModifiedEntity();
    }
}

// ---- RotateScaleButton ----

void RotateScaleButton::OnBeginDrag(PointerEvent& e) {
    if (!entity || MoreThanOneFinger()) return;
    dragging_ = true;
    const Element& target = entity->GetElement();
    // The starting turn and scale stay fixed for the whole drag. OnDrag works from them each time,
    // so rounding does not add up and a snapped angle lets go once the finger moves far enough.
    originalRotation = target.localRotation;
    originalScale = target.localScale;
    // From where the finger went down: the drag starts only past a few pixels of travel, and those
    // pixels are part of the turn.
    offset = e.pressPosition - target.WorldPosition();
}

void RotateScaleButton::OnDrag(PointerEvent& e) {
    if (!entity || !dragging_ || MoreThanOneFinger()) return;
    Element& target = entity->GetElement();
    const glm::vec2 d = e.position - target.WorldPosition();
    const glm::vec2 s = scene::CornerDragScale(glm::vec2(originalScale), offset, d);
    // The x scale may be negative for a mirrored thing; depth takes the plain size.
    target.localScale = {s.x, s.y, std::fabs(s.y)};
    target.localRotation =
        scene::CornerDragRotation(originalRotation, offset, d, static_cast<float>(GameConst::EntityRotateSnapAngle));
}

void RotateScaleButton::OnEndDrag(PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (background) {
        background->SetDirty();
        if (background->host) background->host->OnModifiedEntity();
    }
}

// ---- SelectedObjectMenu ----

void SelectedObjectMenu::BindFields(TemplateBinder& b) {
    b.Field("sizeButtons", sizeButtons);
    b.Field("sizeDownDisable", sizeDownDisable);
    b.Field("sizeUpDisable", sizeUpDisable);
    b.Field("rotateScaleButton", rotateScaleButton);
    b.Field("deleteButton", deleteButton);
    b.Field("flipButton", flipButton);
    b.Field("poseButton", poseButton);
    b.Field("sizeDownButton", sizeDownButton);
    b.Field("sizeUpButton", sizeUpButton);
}

void SelectedObjectMenu::OnCreated() {
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickedDelete(); };
    if (flipButton) flipButton->onPointerClick = [this] { OnClickedFlip(); };
    if (poseButton) poseButton->onPointerClick = [this] { OnClickedPose(); };
    if (sizeDownButton) sizeDownButton->onPointerClick = [this] { OnClickedSize(false); };
    if (sizeUpButton) sizeUpButton->onPointerClick = [this] { OnClickedSize(true); };
    ShowElement(sizeDownDisable, false);
    ShowElement(sizeUpDisable, false);
    // Hidden until something is picked.
    GetElement().SetActive(false);
}

void SelectedObjectMenu::Initialize(Background* scene) {
    background = scene;
    // The handle needs the scene too, to mark it changed when its own drag ends.
    if (rotateScaleButton) rotateScaleButton->background = scene;
}

// The caller sets `entity` before this, because UpdateTransform reads the member and not the
// argument. Placing the frame at once keeps it from showing where the last thing was.
void SelectedObjectMenu::Open(Entity* e) {
    GetElement().SetActive(true);
    UpdateTransform();
    if (rotateScaleButton) rotateScaleButton->SetEntity(e);
}

void SelectedObjectMenu::SetCharacter(Entity* e) {
    entity = e;
    if (!e) {
        Close();
        return;
    }
    Open(e);
    // Set before UpdateSizeButtons, which reads the size level from it.
    character = e->character;
    ShowElement(poseButton ? &poseButton->GetElement() : nullptr, true);
    ShowElement(sizeButtons, true);
    UpdateSizeButtons();
}

void SelectedObjectMenu::SetObject(Entity* e) {
    entity = e;
    if (!e) {
        GetElement().SetActive(false);
        return;
    }
    Open(e);
    character = nullptr;
    // An object has no pose to choose, so the host is told to close the pose panel.
    if (background && background->host) background->host->OnClosePose();
    ShowElement(poseButton ? &poseButton->GetElement() : nullptr, false);
    ShowElement(sizeButtons, false);
}

void SelectedObjectMenu::Close() {
    GetElement().SetActive(false);
    character = nullptr;
    entity = nullptr;
    if (background && background->host) background->host->OnClosePose();
}

// Keeps the entity, so Show can bring the same frame back. After Close there is no entity and Show
// does nothing.
void SelectedObjectMenu::Hide() { GetElement().SetActive(false); }
void SelectedObjectMenu::Show() {
    if (entity) GetElement().SetActive(true);
}

void SelectedObjectMenu::LateUpdate(float) { UpdateTransform(); }

void SelectedObjectMenu::UpdateTransform() {
    if (!entity || entity->GetElement().IsDestroyed()) return;
    const Element& target = entity->GetElement();
    Element& frame = GetElement();
    // The frame lies in the same parent space as the entity: it follows it wherever it is drawn.
    frame.SetWorldPosition(target.WorldPosition());
    frame.localRotation = target.localRotation;
    // The buttons turn round the frame but stand upright, so their pictures read at any turn.
    for (Component* button : std::initializer_list<Component*>{deleteButton, flipButton, poseButton, rotateScaleButton})
        if (button) button->GetElement().localRotation = -target.localRotation;
    // An element and not a component, so it cannot join the list above.
    if (sizeButtons) sizeButtons->localRotation = -target.localRotation;
    const glm::vec2 size = target.Size();
    // The frame is resized, not scaled, so its buttons keep their size. A thing 200 wide at x
    // scale -1.5 gets a frame 300 wide, and a very small one still gets MinFrameSize.
    frame.SetSize({std::max(scene::MinFrameSize, size.x * std::fabs(target.localScale.x)),
                   std::max(scene::MinFrameSize, size.y * std::fabs(target.localScale.y))});
}

void SelectedObjectMenu::UpdateSizeButtons() {
    ShowElement(sizeDownDisable, false);
    ShowElement(sizeUpDisable, false);
    if (!character) return;
    if (character->SizeLevel() >= GameConst::CharacterMaxSizeLevel) ShowElement(sizeUpDisable, true);
    if (character->SizeLevel() <= GameConst::CharacterMinSizeLevel) ShowElement(sizeDownDisable, true);
}

void SelectedObjectMenu::OnClickedDelete() {
    // Copied because Close clears `entity`. Closing first means the menu no longer points at the
    // thing when it is removed.
    Entity* e = entity;
    if (!e || !background) return;
    Close();
    if (background->host) background->host->OnDeleteEntity(*e);
    else background->RemoveEntity(e);
}

void SelectedObjectMenu::OnClickedFlip() {
    if (!entity) return;
    Element& target = entity->GetElement();
    target.localScale.x = -target.localScale.x;
    // Has to follow the change of sign, since a text box reads the new sign to turn its children
    // back.
    entity->OnReversed();
    if (background) {
        background->SetDirty();
        if (background->host) background->host->OnModifiedEntity();
    }
}

void SelectedObjectMenu::OnClickedPose() {
    if (entity && background && background->host) background->host->OnTogglePose(*entity);
}

void SelectedObjectMenu::OnClickedSize(bool up) {
    if (!character) return;
    const int level = character->SizeLevel();
    // The limits are enforced here too, not left to the disable marks, which UpdateSizeButtons
    // only shows or hides.
    if (up && level >= GameConst::CharacterMaxSizeLevel) return;
    if (!up && level <= GameConst::CharacterMinSizeLevel) return;
    if (up) character->SizeUp();
    else character->SizeDown();
    if (background && background->host) background->host->OnModifiedEntity();
    UpdateSizeButtons();
}

}  // namespace pelloria
