#pragma once
// Placed things handled by touch, the same in the studio and the background editor: a touch picks
// an entity and a one-finger drag moves it (DragHandler); the picked entity is framed by a menu
// that follows it (SelectedObjectMenu), whose corner handle turns and scales it with quarter turns
// snapping (RotateScaleButton). A second finger makes all three ignore the touch.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace pelloria {

class Background;
class Character;
class Entity;
class InputField;
class UIButton;

class DragHandler : public Component {
public:
    Entity* entity = nullptr;
    InputField* inputField = nullptr;
    glm::vec2 offset{0, 0};
    bool isSelected = false;

    void OnDeselcted() { isSelected = false; }

    void OnCreated() override;
    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    std::string TypeName() const override { return "DragHandler"; }

private:
    Background* Scene() const;
    bool dragging_ = false;
};

class RotateScaleButton : public Component {
public:
    Entity* entity = nullptr;
    float originalRotation = 0.0f;  // degrees
    glm::vec2 offset{0, 0};
    glm::vec3 originalScale{1, 1, 1};
    Background* background = nullptr;

    void SetEntity(Entity* e) { entity = e; }
    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    std::string TypeName() const override { return "RotateScaleButton"; }

private:
    bool dragging_ = false;
};

class SelectedObjectMenu : public Component {
public:
    Element* sizeButtons = nullptr;
    Element* sizeDownDisable = nullptr;
    Element* sizeUpDisable = nullptr;
    RotateScaleButton* rotateScaleButton = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* flipButton = nullptr;
    UIButton* poseButton = nullptr;
    UIButton* sizeDownButton = nullptr;
    UIButton* sizeUpButton = nullptr;
    Background* background = nullptr;
    Character* character = nullptr;
    Entity* entity = nullptr;

    void Initialize(Background* scene);
    void SetCharacter(Entity* e);
    void SetObject(Entity* e);
    void Hide();
    void Show();
    void OnClickedDelete();
    void OnClickedFlip();
    void OnClickedPose();
    void OnClickedSize(bool up);

    void OnCreated() override;
    void LateUpdate(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "SelectedObjectMenu"; }

private:
    void Open(Entity* e);
    void UpdateTransform();
    void UpdateSizeButtons();
    void Close();
};

}  // namespace pelloria
