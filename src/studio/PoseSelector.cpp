/*
 * Fills a sliding panel with one slot per pose or expression and applies the chosen one to the
 * selected entity. Initialize builds the tabs; Open then slides the panel in and picks the pose
 * tab, where SelectCategory creates or reuses slots and RefreshMarks marks the entity's current
 * id. A click on a slot and the reset button both end in OnSelectedPoseSlot, which changes the
 * entity, redraws the marks and calls onChanged. The entity is a bare pointer and may be null, in
 * which case a click changes nothing.
 */
#include "studio/PoseSelector.h"

#include "app/AssetLoader.h"
#include "app/UIButton.h"
#include "data/ExpressionData.h"
#include "data/PoseData.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "studio/BackgroundEditor.h"
#include "studio/Entity.h"

namespace pelloria {

namespace {
constexpr float kSlideSeconds = 0.3f;
// Indexed by the tab number, which Initialize also casts to PoseType, so the order here has to
// match that enum.
constexpr const char* kTabIcons[] = {"tabicon_44", "tabicon_50"};
}  // namespace

void PoseSlot::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Field("selected", selected);
}

void PoseSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>())
        button->onPointerClick = [this] {
            // A click on the slot already marked stops here, so the pose is not set again and
            // onChanged is not called.
            if (IsSelected() || !poseSelector) return;
            poseSelector->OnSelectedPoseSlot(this);
        };
}

// The mark's visibility is the selected state itself; no separate flag is kept. A slot without a
// mark never counts as selected.
bool PoseSlot::IsSelected() const { return selected && selected->ActiveSelf(); }

void PoseSlot::Initialize(PoseSelector* owner, PoseType type, int typeId) {
    poseSelector = owner;
    typeId_ = typeId;
    std::string iconPath;
    if (type == PoseType::Pose) {
        if (const PoseData* row = PoseData::Find(typeId)) iconPath = row->IconPath();
    } else if (const ExpressionData* row = ExpressionData::Find(typeId)) {
        iconPath = row->IconPath();
    }
    if (icon)
        if (AssetLoader* loader = AssetLoader::Instance()) icon->SetSprite(loader->GetCharacterIconSprite(iconPath));
    // A reused slot may still show the mark of its former row. RefreshMarks sets the right one
    // afterwards.
    Deselect();
}

void PoseSelector::BindFields(TemplateBinder& b) {
    b.Field("mainCategoryRoot", mainCategoryRoot);
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Field("resetButton", resetButton);
}

void PoseSelector::OnCreated() {
    ScrollWith(itemSlotsRoot);
    // Read before any slide moves the panel, as both slides are measured from it.
    openX_ = GetElement().anchoredPosition.x;
    // No slot means reset.
    if (resetButton) resetButton->onPointerClick = [this] { OnSelectedPoseSlot(nullptr); };
    GetElement().SetActive(false);
}

void PoseSelector::Initialize() {
    // Repeated calls are harmless: once there are tabs, nothing more is built.
    if (!mainButtons.empty() || !mainCategoryRoot) return;
    for (int t = 0; t < 2; ++t) {
        Element* e = Templates::Instance().Instantiate("SceneTab", mainCategoryRoot);
        auto* button = e ? e->Find<UIButton>() : nullptr;
        if (!button) break;
        e->SetName("poseTab" + std::to_string(t));
        if (Element* iconElement = e->FindDescendant("icon"))
            if (auto* img = iconElement->Find<UIImage>())
                if (AssetLoader* loader = AssetLoader::Instance()) img->SetSprite(loader->GetSprite("UISprites", kTabIcons[t]));
        // The tab number is captured by value, so each button keeps its own.
        button->onPointerClick = [this, t] { SelectCategory(static_cast<PoseType>(t)); };
        mainButtons.push_back(button);
    }
}

void PoseSelector::Slide(bool open) {
    Element& panel = GetElement();
    const float width = panel.Size().x;
    if (open) panel.SetActive(true);
    // With an open position of 100 and a width of 300, opening runs from 400 to 100 and closing
    // from 100 to 400.
    const float from = openX_ + (open ? width : 0.0f), to = openX_ + (open ? 0.0f : width);
    // A handle and not a pointer, since the panel may be destroyed while the tween still runs.
    Handle<Element> self(&panel);
    auto tween = Tween::FromTo<float>([self](float x) { if (Element* p = self.Get()) p->anchoredPosition.x = x; }, from, to, kSlideSeconds);
    tween->SetEase(open ? Ease::OutQuad : Ease::InQuad).SetLink(panel.LifeToken()).SetUpdate(true);
    // Hidden only when the slide ends, or the panel would vanish at once.
    if (!open) tween->OnComplete([self] { if (Element* p = self.Get()) p->SetActive(false); });
}

void PoseSelector::Open(Entity* e) {
    // Set before SelectCategory, whose marks depend on it.
    entity = e;
    Slide(true);
    SelectCategory(PoseType::Pose);
    isOpened_ = true;
}

void PoseSelector::Close() {
    // A second Close must not play the slide again.
    if (!isOpened_) return;
    isOpened_ = false;
    Slide(false);
}

// Keeps the open tab and its slots; only the marks move.
void PoseSelector::OnSelctedEntity(Entity* e) {
    entity = e;
    RefreshMarks();
}

void PoseSelector::SelectCategory(PoseType type) {
    selectedCategory = type;
    for (std::size_t i = 0; i < mainButtons.size(); ++i)
        if (Element* mark = mainButtons[i]->GetElement().FindDescendant("selected"))
            mark->SetActive(static_cast<int>(i) == static_cast<int>(type));
    std::vector<int> keys;
    if (type == PoseType::Pose)
        for (const PoseData& row : PoseData::All()) keys.push_back(row.TypeId());
    else
        for (const ExpressionData& row : ExpressionData::All()) keys.push_back(row.TypeId());
    std::size_t used = 0;
    for (int key : keys) {
        if (!itemSlotsRoot) break;
        // Slots are created only when the list runs out. After 12 poses, a tab of 8 expressions
        // reuses the first 8 slots and the last 4 are hidden below.
        if (used == itemSlots.size()) {
            Element* el = Templates::Instance().Instantiate("PoseSlot", itemSlotsRoot);
            auto* slot = el ? el->Find<PoseSlot>() : nullptr;
            if (!slot) break;
            itemSlots.push_back(slot);
        }
        PoseSlot* slot = itemSlots[used];
        slot->GetElement().SetName("poseSlot" + std::to_string(used));
        slot->GetElement().SetActive(true);
        slot->Initialize(this, type, key);
        ++used;
    }
    for (std::size_t i = used; i < itemSlots.size(); ++i) itemSlots[i]->GetElement().SetActive(false);
    RefreshMarks();
}

void PoseSelector::RefreshMarks() {
    // -1 stands for no entity, as 0 is already the id used for reset.
    const int current = !entity ? -1 : selectedCategory == PoseType::Pose ? entity->PoseId() : entity->ExpressionId();
    for (PoseSlot* slot : itemSlots) {
        if (slot->TypeId() == current) slot->OnSelected();
        else slot->Deselect();
    }
}

void PoseSelector::OnSelectedPoseSlot(PoseSlot* slot) {
    if (!entity) return;
    // Reset applies id 0, the value a new entity starts with.
    const int key = slot ? slot->TypeId() : 0;
    if (selectedCategory == PoseType::Expression) entity->SetExpression(key);
    else entity->SetPose(key);
    RefreshMarks();
    if (onChanged) onChanged();
}

}  // namespace pelloria
