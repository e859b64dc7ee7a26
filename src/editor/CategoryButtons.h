/*
 * Declares the two kinds of tab. They hold plain pointers to their selector and scene elements and
 * own none of them. A tab is bound, created, then given its selector and value through Initialize;
 * from then on Select and Deselect change its look, and Select also notifies the selector.
 */
#pragma once
// The tabs of the selectors: a main-category tab (its enumeration depends on the selector) and the
// parts selector's sub-category tab.
#include "data/Enums.h"
#include "platform/scene/Component.h"

namespace pelloria {

class CategorySelector;
class Element;
class PartsItemSelector;
class UIImage;

class CategoryMainButton : public Component {
public:
    UIImage* icon = nullptr;
    Element* newMark = nullptr;
    UIImage* selectedImage = nullptr;
    // Stays null until Initialize; Select then changes the tab's look without notifying a
    // selector.
    CategorySelector* categorySelector = nullptr;

    int EnumTypeValue() const { return enumTypeValue; }
    void Initialize(CategorySelector* selector, PartsMainType value);
    void Initialize(CategorySelector* selector, BackgroundType value);
    void Initialize(CategorySelector* selector, StudioType value);
    void Initialize(CategorySelector* selector, PoseType value);
    void Select();
    void Deselect();
    bool IsSelected() const { return isSelected; }
    void RefreshPartsNewMark();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CategoryMainButton"; }

private:
    void Store(CategorySelector* selector, int value, std::string_view iconName);
    // A bare int, because its meaning depends on which Initialize overload ran: 1 may be a parts,
    // background, studio or pose type. Interpret it only together with the selector.
    int enumTypeValue = 0;
    bool isSelected = false;
};

class CategorySubButton : public Component {
public:
    UIImage* icon = nullptr;
    Element* newMark = nullptr;
    Element* selected = nullptr;
    Element* lockMark = nullptr;  // shown while the editor keeps this sub-category from a random look
    PartsItemSelector* partsSelector = nullptr;

    int EnumTypeValue() const { return enumTypeValue; }
    void Initialize(PartsItemSelector* selector, int value);
    void Select();
    void Deselect();
    void Refresh();
    void SetLocked(bool locked);

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CategorySubButton"; }

private:
    int enumTypeValue = 0;
};

}  // namespace pelloria
