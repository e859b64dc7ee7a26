#pragma once
// The background editor: a picture and placed objects, letters, pets and marks composed and saved
// to a background slot; its item panel with one tab per kind; the list of saved backgrounds.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "platform/render/Sprite.h"
#include "save/SaveData.h"
#include "studio/Background.h"

namespace pelloria {

class Text;
class UIButton;
class UIImage;

// One choice in an item panel: its icon, its price while it is not owned, its selected mark.
class SceneItemSlot : public Component {
public:
    UIImage* icon = nullptr;
    Element* selected = nullptr;
    Element* cookieMark = nullptr;
    Text* priceText = nullptr;
    int TypeId() const { return typeId_; }
    int RequireCookie() const { return requireCookie_; }

    // `owned` decides whether the price shows; `onChosen` runs for a tap on an owned item.
    void Initialize(int typeId, const Sprite* iconSprite, int requireCookie, bool owned, std::function<void(SceneItemSlot&)> onChosen);
    void SetSelected(bool on);
    void OnClicked();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "SceneItemSlot"; }

private:
    void Buy();
    int typeId_ = 0;
    int requireCookie_ = 0;
    bool owned_ = true;
    std::function<void(SceneItemSlot&)> onChosen_;
};

// The editor's item panel: a tab per kind of background item, the items of the open tab, the
// palette button on the letters' tab.
class BackgroundItemSelector : public Component {
public:
    BackgroundType SelectedMainCategory() const { return selectedMainCategory_; }
    Element* mainCategoryRoot = nullptr;
    Element* itemSlotsRoot = nullptr;
    UIButton* paletteButton = nullptr;
    Background* background = nullptr;
    std::vector<UIButton*> mainButtons;
    std::vector<SceneItemSlot*> itemSlots;

    void Initialize(Background* scene);
    void SelectMainCategory(BackgroundType type);
    void OnSelectedItemSlot(SceneItemSlot& slot);
    static bool HasItem(int typeId);
    void OnClickedPaletteButton();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BackgroundItemSelector"; }

private:
    BackgroundType selectedMainCategory_ = BackgroundType::BackgroundImage;
};

class BackgroundEditor : public Popup<BackgroundEditor>, public SceneHost {
public:
    static constexpr int NewBackgroundImage = 4800;
    Background* background = nullptr;
    BackgroundItemSelector* itemSelector = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* saveButton = nullptr;
    bool isFromStudio = false;
    int slotId = 0;

    using Popup<BackgroundEditor>::Open;
    void Open(int slot, const SaveData::Background* saveData, bool fromStudio);
    void OnClickedCloseButton();
    void OnClickedSaveButton();

    bool OnEntityTouched(Entity& entity) override;
    void OnModifiedEntity() override;
    void OnDeleteEntity(Entity& entity) override;

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BackgroundEditor"; }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    void Save();
};

class BackgroundSlot : public Component {
public:
    UIImage* thumbnail = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* modifyButton = nullptr;
    Element* damagedNotice = nullptr;
    std::shared_ptr<const SaveData::Background> saveData;
    std::function<void(BackgroundSlot&)> onModify, onDelete, onChosen;

    void Initialize(std::shared_ptr<const SaveData::Background> record);
    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BackgroundSlot"; }

private:
    std::optional<Sprite> picture_;
};

// Fills `root` with a card per saved background, newest first, reusing the cards it made before.
void RefreshBackgroundSlots(Element* root, std::vector<BackgroundSlot*>& slots, const char* templateName,
                            const std::function<void(BackgroundSlot&)>& setUp);

class BackgroundSelector : public Popup<BackgroundSelector> {
public:
    Element* backgroundSlotsRoot = nullptr;
    UIButton* addBackgroundButton = nullptr;
    UIButton* backButton = nullptr;
    // Shown while there is no saved background yet.
    Element* emptyNotice = nullptr;
    std::vector<BackgroundSlot*> slots;

    void Refresh();
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BackgroundSelector"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

// The scroll view around `content` scrolls it.
void ScrollWith(Element* content);

// The question before a background is deleted; `onDeleted` after it is gone.
void AskDeleteBackground(int slotId, std::function<void()> onDeleted);

}  // namespace pelloria
