#pragma once
// The scene itself: the chosen picture, the placed entities in drawing order, the colours given to
// new letters and text boxes, the selected entity, and a background slot saved and loaded. The
// studio and the background editor each own one and answer what its entities ask as its host.
#include <memory>
#include <optional>
#include <vector>

#include "data/Color.h"
#include "platform/reactive/Signal.h"
#include "platform/render/Image.h"
#include "platform/scene/Component.h"
#include "save/SaveData.h"

namespace pelloria {

class Entity;
class SelectedObjectMenu;
class UIButton;
class UIImage;

// The popup a scene lives in: it decides whether a touched entity may be picked, and hears every
// change the player makes by hand (moved, turned, mirrored, resized, retyped, deleted, posed).
class SceneHost {
public:
    virtual ~SceneHost() = default;
    virtual bool OnEntityTouched(Entity& entity) = 0;
    virtual void OnModifiedEntity() = 0;
    virtual void OnDeleteEntity(Entity& entity) = 0;
    // The pose button of the selection menu; false closes.
    virtual void OnTogglePose(Entity& /*entity*/) {}
    virtual void OnClosePose() {}
};

class Background : public Component {
public:
    static constexpr int ThumbnailWidth = 608;
    static constexpr int ThumbnailHeight = 428;

    Color AlphabetColor() const { return alphabetColor_; }
    Sink<Color> AlphabetColorSubject() { return Sink<Color>(alphabetColorSubject_); }
    Color TextBoxColor() const { return textBoxColor_; }
    Sink<Color> TextBoxColorSubject() { return Sink<Color>(textBoxColorSubject_); }
    bool IsDirty() const { return isDirty_; }
    int ImageTypeId() const { return imageTypeId_; }

    Element* changeableBackground = nullptr;
    Element* mainBackground = nullptr;
    SelectedObjectMenu* selectedObjectMenu = nullptr;
    Element* objectRoot = nullptr;
    Entity* lastSelectedEntity = nullptr;
    UIImage* backgroundImage = nullptr;
    UIButton* button = nullptr;
    int lastPlacedItemOffset = 0;
    std::vector<Entity*> entities;
    SceneHost* host = nullptr;

    void Reset();
    void SetImage(int imageTypeId);
    Entity* AddObject(int typeId);
    Entity* AddTextBox(int typeId, Element* parent);
    void RemoveEntity(Entity* entity);
    SaveData::Background Save(int slotId);
    // What the slot would hold, without storing it: the record and its thumbnail.
    SaveData::Background Record(int slotId);
    // Places what the record holds. Ids no table names are kept aside and written back on save.
    void Load(const SaveData::Background& saveData);
    void Deselected();
    void OnSelectedEntity(Entity* entity);
    void OnBackgroundLocked();
    void SetAlphabetColor(const Color& color);
    void SetTextBoxColor(const Color& color);
    void SetDirty() { isDirty_ = true; }
    // The whole scene scaled down into the 608 x 428 thumbnail, without the selection frame.
    std::optional<Image> CreateThumbnail();
    // The element whose subtree is the scene as photos and thumbnails show it.
    Element& SceneRoot() const;

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Background"; }

private:
    Entity* Place(Element* element, int typeId, const std::string& spriteName);
    Color alphabetColor_{1, 1, 1, 1};
    Color textBoxColor_{1, 1, 1, 1};
    Signal<Color> alphabetColorSubject_;
    Signal<Color> textBoxColorSubject_;
    bool isDirty_ = false;
    int imageTypeId_ = 0;
    // Entity records of a loaded slot whose ids no table names any more: kept, not lost.
    std::vector<SaveData::Entity> unknownEntities_;
};

}  // namespace pelloria
