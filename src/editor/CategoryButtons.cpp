/*
 * Drives the tabs: a click runs Select, which marks the tab and reports it to the selector it was
 * initialised with. A main tab swaps its own background sprite, a sub-category tab toggles a
 * separate element. Initialize must come before a click can reach a selector, since Store and the
 * sub tab's Initialize fill in the pointer and the enumeration value that the later calls read.
 * The new marks come from the saved list of parts not yet looked at and are recomputed on request.
 */
#include "editor/CategoryButtons.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/UIButton.h"
#include "character/Parts.h"
#include "data/PartsData.h"
#include "editor/CategoryIcons.h"
#include "editor/PartsItemSelector.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {
// Asks the loader's interface sprites first and falls back to the sprite library; if neither knows
// the name, the image receives a null sprite.
void SetIcon(UIImage* image, std::string_view name) {
    if (!image) return;
    const Sprite* s = nullptr;
    if (AssetLoader* loader = AssetLoader::Instance()) s = loader->GetUISprite(std::string(name));
    if (!s) s = SpriteLibrary::Find(std::string(name));
    image->SetSprite(s);
}

// Whether some id not yet looked at is a part of this sub-type; ids of other tables are skipped.
bool HasNewPartOf(int subTypeValue) {
    const SaveData* save = SaveData::Instance();
    if (!save) return false;
    for (int id : save->NewPartsItems()) {
        const PartsData* p = PartsData::Find(id);
        if (p && static_cast<int>(p->PartsSubType()) == subTypeValue) return true;
    }
    return false;
}
}  // namespace

void CategoryMainButton::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Optional("newMark", newMark);
}

// selectedImage is not bound from the template: it is looked up here, so it has to stay apart from
// icon, which Store changes.
void CategoryMainButton::OnCreated() {
    selectedImage = GetElement().Find<UIImage>();
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { Select(); };
    if (newMark) newMark->SetActive(false);
}

// The typed Initialize overloads meet here after reducing their enumeration to an int.
void CategoryMainButton::Store(CategorySelector* selector, int value, std::string_view iconName) {
    categorySelector = selector;
    enumTypeValue = value;
    SetIcon(icon, iconName);
}

void CategoryMainButton::Initialize(CategorySelector* selector, PartsMainType value) {
    const int v = static_cast<int>(value);
    Store(selector, v, CategoryIcons::At(CategoryIcons::PartsMain, v));
    // Has to follow Store, because the refresh reads the selector and value stored there.
    RefreshPartsNewMark();
}

void CategoryMainButton::Initialize(CategorySelector* selector, BackgroundType value) {
    const int v = static_cast<int>(value);
    Store(selector, v, CategoryIcons::At(CategoryIcons::BackgroundMain, v));
}

void CategoryMainButton::Initialize(CategorySelector* selector, StudioType value) {
    const int v = static_cast<int>(value);
    Store(selector, v, CategoryIcons::At(CategoryIcons::StudioMain, v));
}

void CategoryMainButton::Initialize(CategorySelector* selector, PoseType value) {
    const int v = static_cast<int>(value);
    Store(selector, v, CategoryIcons::At(CategoryIcons::PoseMain, v));
}

void CategoryMainButton::Select() {
    isSelected = true;
    SetIcon(selectedImage, "tab_01");
    // The flag and sprite are set before the selector is told, so its handler already finds this
    // tab selected.
    if (categorySelector) categorySelector->OnSelectedMainCategory(this);
}

void CategoryMainButton::Deselect() {
    isSelected = false;
    SetIcon(selectedImage, "tab_02");
}

void CategoryMainButton::RefreshPartsNewMark() {
    if (!newMark) return;
    // Hidden first, so the early returns below leave no stale mark behind.
    newMark->SetActive(false);
    // The background selector's tabs follow their own table; they come with that selector.
    if (!dynamic_cast<PartsItemSelector*>(categorySelector)) return;
    // The value indexes SubTypes on the next line, so anything outside the main types stops here.
    if (enumTypeValue < 0 || enumTypeValue >= PartsSubTypes::kMainTypeCount) return;
    for (PartsSubType sub : PartsSubTypes::SubTypes[static_cast<std::size_t>(enumTypeValue)]) {
        // One new part in one sub-type is enough to light the main tab.
        if (HasNewPartOf(static_cast<int>(sub))) {
            newMark->SetActive(true);
            return;
        }
    }
}

void CategorySubButton::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Optional("newMark", newMark);
    b.Optional("selected", selected);
    b.Optional("lockMark", lockMark);
}

void CategorySubButton::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { Select(); };
    if (newMark) newMark->SetActive(false);
    if (selected) selected->SetActive(false);
    if (lockMark) lockMark->SetActive(false);
}

void CategorySubButton::Initialize(PartsItemSelector* selector, int value) {
    partsSelector = selector;
    enumTypeValue = value;
    SetIcon(icon, CategoryIcons::At(CategoryIcons::PartsSub, value));
    Refresh();
}

void CategorySubButton::Refresh() {
    // The result is passed straight on, so this also takes the mark away once the last new part of
    // the sub-type has been seen.
    if (newMark) newMark->SetActive(HasNewPartOf(enumTypeValue));
}

void CategorySubButton::Select() {
    if (selected) selected->SetActive(true);
    if (partsSelector) partsSelector->OnSelectedSubCategory(this);
}

void CategorySubButton::SetLocked(bool locked) {
    if (lockMark) lockMark->SetActive(locked);
}

void CategorySubButton::Deselect() {
    if (selected) selected->SetActive(false);
}

}  // namespace pelloria
