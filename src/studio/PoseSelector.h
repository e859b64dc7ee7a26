#pragma once
// The panel that poses the selected studio character and gives it an expression: two tabs, a slot
// per row of the pose or expression table, a reset button.
#include <functional>
#include <vector>

#include "data/Enums.h"
#include "platform/scene/Element.h"

namespace pelloria {

class Entity;
class UIButton;
class UIImage;
class PoseSelector;

class PoseSlot : public Component {
public:
    int TypeId() const { return typeId_; }
    UIImage* icon = nullptr;
    Element* selected = nullptr;
    PoseSelector* poseSelector = nullptr;

    void Initialize(PoseSelector* owner, PoseType type, int typeId);
    void OnSelected() { if (selected) selected->SetActive(true); }
    void Deselect() { if (selected) selected->SetActive(false); }
    bool IsSelected() const;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "PoseSlot"; }

private:
    int typeId_ = 0;
};

class PoseSelector : public Component {
public:
    bool IsOpened() const { return isOpened_; }
    Element* mainCategoryRoot = nullptr;
    Element* itemSlotsRoot = nullptr;
    UIButton* resetButton = nullptr;
    Entity* entity = nullptr;
    PoseType selectedCategory = PoseType::Pose;
    std::vector<UIButton*> mainButtons;
    std::vector<PoseSlot*> itemSlots;
    // The studio marks itself for saving.
    std::function<void()> onChanged;

    void Initialize();
    void Open(Entity* e);
    void Close();
    void OnSelctedEntity(Entity* e);
    void SelectCategory(PoseType type);
    void OnSelectedPoseSlot(PoseSlot* slot);

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "PoseSelector"; }

private:
    void Slide(bool open);
    void RefreshMarks();
    bool isOpened_ = false;
    // Where the panel sits when open, as laid out.
    float openX_ = 0.0f;
};

}  // namespace pelloria
