#pragma once
// The studio: a saved background, saved characters placed on it, text boxes; posed, turned, sized,
// mirrored; photographed. Its content is one studio record, written at the frame after a change.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "platform/render/Sprite.h"
#include "save/SaveData.h"
#include "studio/Background.h"

namespace pelloria {

class BackgroundSlot;
class Character;
class PoseSelector;
class SceneItemSlot;
class Text;
class UIButton;
class UIImage;

class StudioCharacterSlot : public Component {
public:
    UIImage* thumbnail = nullptr;
    Text* characterName = nullptr;
    UIButton* codiButton = nullptr;
    UIButton* profileButton = nullptr;
    Element* favoriteMark = nullptr;
    std::shared_ptr<const SaveData::Character> saveData;
    std::function<void(StudioCharacterSlot&)> onChosen, onCodi;

    void Initialize(std::shared_ptr<const SaveData::Character> record);
    // The profile of this card's character; the name it is left with shows at once.
    void OnClickedProfileButton();
    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StudioCharacterSlot"; }

private:
    std::optional<Sprite> picture_;
};

class Studio;

// The side panel: saved characters, saved backgrounds, text boxes with their colour.
class StudioSelector : public Component {
public:
    Element* mainCategoryRoot = nullptr;
    Element* characterSlotsRoot = nullptr;
    Element* backgroundSlotsRoot = nullptr;
    Element* textBoxSlotsRoot = nullptr;
    Element* characterList = nullptr;
    Element* backgroundList = nullptr;
    Element* textBoxList = nullptr;
    UIButton* paletteButton = nullptr;
    UIButton* resetButton = nullptr;
    UIButton* slideInButton = nullptr;
    UIButton* slideOutButton = nullptr;
    Studio* studio = nullptr;
    std::vector<UIButton*> mainButtons;
    std::vector<StudioCharacterSlot*> characterSlots;
    std::vector<BackgroundSlot*> backgroundSlots;
    std::vector<SceneItemSlot*> textBoxSlots;

    void Initialize(Studio* owner);
    void SelectMainButton(StudioType type);
    StudioType Selected() const { return selected_; }
    void Refresh();
    void RefreshBackgrounds();
    void SlideIn();
    void SlideOut();
    // Hidden and untouchable while another panel covers this one.
    void CoverSlideButtons(bool covered);

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StudioSelector"; }

private:
    StudioType selected_ = StudioType::Character;
    float openX_ = 0.0f;
};

class Studio : public Popup<Studio>, public SceneHost {
public:
    static constexpr int DefaultImage = 203;
    Background* background = nullptr;
    Element* lockedBackground = nullptr;
    PoseSelector* poseSelector = nullptr;
    StudioSelector* studioSelector = nullptr;
    Element* characterRoot = nullptr;
    Element* textBoxRoot = nullptr;
    UIButton* backButton = nullptr;
    UIButton* captureButton = nullptr;
    UIButton* lockBackgroundButton = nullptr;
    bool isDirty = false;
    int lastPlacedOffset = 0;
    int selectedBackgroundSlotId = 0;
    std::vector<Entity*> placedCharacters;
    // The buttons and panels, put away while the photo screen is up (the scene stays).
    Element* controls = nullptr;

    using Popup<Studio>::Open;
    void Open(bool isWithBackgroundSlots);
    void Reset();
    void SetBackground(const SaveData::Background& saveData);
    Entity* AddCharacter(const SaveData::Character& saveData);
    void RemoveCharacter(Entity* entity);
    Entity* AddTextBox(int typeId);
    void SetDirty() { isDirty = true; }
    void Refresh();
    void OnDeletedBackgroundSlot(int slotId);
    bool IsBackgroundLocked() const;
    void OnClickedLockBackgroundButton();
    void OnClickedCaptureButton();
    // The share mission's shortcut: the studio as stored, its photo handed to the share sheet.
    void ShareScreen();

    bool OnEntityTouched(Entity& entity) override;
    void OnModifiedEntity() override { isDirty = true; }
    void OnDeleteEntity(Entity& entity) override;
    void OnTogglePose(Entity& entity) override;
    void OnClosePose() override;

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Studio"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void Load();
    void Save();
    void Clear();
    // Studio records this version cannot place (a text box kind it does not have): written back.
    std::vector<SaveData::Entity> keptRecords_;
};

}  // namespace pelloria
