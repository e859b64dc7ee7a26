/*
 * Keeps one editable scene: builds entities from data rows and templates, tracks the selected one,
 * and turns the whole into a slot record and back. AddObject and AddTextBox look up a row and hand
 * a fresh element to Place, which wires it up and appends it to entities; Record writes items in
 * that order and Load places them again in the same order. Changes raise isDirty_, which Save and
 * Load lower. Load adds to what is already there, so a scene in use needs Reset first.
 */
#include "studio/Background.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/UIButton.h"
#include "data/BackgroundData.h"
#include "data/TextBoxData.h"
#include "platform/core/Log.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"
#include "studio/SceneCapture.h"
#include "studio/SceneRules.h"

namespace pelloria {

void Background::BindFields(TemplateBinder& b) {
    b.Field("changeableBackground", changeableBackground);
    b.Field("mainBackground", mainBackground);
    b.Field("selectedObjectMenu", selectedObjectMenu);
    b.Field("objectRoot", objectRoot);
}

void Background::OnCreated() {
    if (selectedObjectMenu) selectedObjectMenu->Initialize(this);
    if (changeableBackground) {
        backgroundImage = changeableBackground->Find<UIImage>();
        button = changeableBackground->Find<UIButton>();
        // A tap on the picture itself puts the selection down.
        if (button) button->onPointerClick = [this] { Deselected(); };
    }
}

Element& Background::SceneRoot() const { return GetElement(); }

void Background::Reset() {
    // The selection goes first: Deselected reads the selected entity's element, which the loop
    // below destroys.
    Deselected();
    for (Entity* e : entities) e->GetElement().Destroy();
    entities.clear();
    // Records kept from the previous slot would otherwise be written into the next one saved from
    // this scene.
    unknownEntities_.clear();
    if (changeableBackground) changeableBackground->SetActive(false);
    if (mainBackground) mainBackground->SetActive(true);
}

// An id without a row is still remembered in imageTypeId_, so Record writes it back unchanged
// while the plain backdrop stands in. The two backdrops are switched as a pair, one on and the
// other off.
void Background::SetImage(int imageTypeId) {
    imageTypeId_ = imageTypeId;
    const BackgroundData* row = BackgroundData::Find(imageTypeId);
    AssetLoader* loader = AssetLoader::Instance();
    if (backgroundImage) {
        const Sprite* sprite = row && loader ? loader->GetBackgroundImageSprite(row->ResourcePath()) : nullptr;
        if (!row) Log::Warning("Background: no background picture " + std::to_string(imageTypeId) + "; the plain backdrop shows");
        backgroundImage->SetSprite(sprite);
    }
    const bool shown = row != nullptr;
    if (changeableBackground) changeableBackground->SetActive(shown);
    if (mainBackground) mainBackground->SetActive(!shown);
    isDirty_ = true;
}

// Takes over a freshly made element: an element without an Entity is destroyed and null comes
// back, so callers need no cleanup. A missing sprite is no failure; the entity is placed with the
// picture its template gave it.
Entity* Background::Place(Element* element, int typeId, const std::string& spriteName) {
    if (!element) return nullptr;
    auto* entity = element->Find<Entity>();
    if (!entity) {
        element->Destroy();
        return nullptr;
    }
    if (UIImage* img = element->Find<UIImage>()) {
        AssetLoader* loader = AssetLoader::Instance();
        if (const Sprite* sprite = loader ? loader->GetBackgroundObjectSprite(spriteName) : nullptr) {
            img->SetSprite(sprite);
            img->SetNativeSize();
        }
    }
    entity->Initialize(typeId, lastPlacedItemOffset);
    entities.push_back(entity);
    // A new letter takes the colour last picked or last seen on a selected letter, so letters
    // placed in a row match.
    if (entity->IsAlphabet()) entity->ChangeColor(alphabetColor_);
    // Stepped after use, so this entity gets the current offset and the next one a different place
    // in the sequence.
    lastPlacedItemOffset = scene::NextPlacementOffset(lastPlacedItemOffset);
    if (!element->Find<DragHandler>()) element->AddComponent<DragHandler>();
    // Typing happens inside the text box, so this callback is how the scene learns of it and
    // passes it on to the host, if one is set.
    if (auto* box = dynamic_cast<TextBox*>(entity))
        box->onEdited = [this](TextBox&) {
            isDirty_ = true;
            if (host) host->OnModifiedEntity();
        };
    isDirty_ = true;
    return entity;
}

Entity* Background::AddObject(int typeId) {
    const BackgroundData* row = BackgroundData::Find(typeId);
    if (!row) {
        Log::Warning("Background: no background item " + std::to_string(typeId) + " to place");
        return nullptr;
    }
    return Place(Templates::Instance().Instantiate("BackgroundObject", objectRoot), typeId, row->ResourcePath());
}

Entity* Background::AddTextBox(int typeId, Element* parent) {
    const TextBoxData* row = TextBoxData::Find(typeId);
    if (!row) {
        Log::Warning("Background: no text box " + std::to_string(typeId) + " to place");
        return nullptr;
    }
    return Place(Templates::Instance().Instantiate("TextBoxObject", parent ? parent : objectRoot), typeId,
                 row->ResourcePath());
}

void Background::RemoveEntity(Entity* entity) {
    auto it = std::find(entities.begin(), entities.end(), entity);
    if (it == entities.end()) return;
    // Must come before Destroy, or lastSelectedEntity would point at a destroyed entity. When
    // another entity is selected, that selection stays.
    if (lastSelectedEntity == entity) Deselected();
    entities.erase(it);
    entity->GetElement().Destroy();
    isDirty_ = true;
}

// Text boxes are left out of a background slot. Records with unknown ids follow the placed ones,
// so a slot loaded with two known items and one unknown is written with three again. If no
// thumbnail can be made, the record's thumbnail stays empty.
SaveData::Background Background::Record(int slotId) {
    SaveData::Background r;
    r.slotId = slotId;
    r.backgroundImageId = imageTypeId_;
    for (Entity* e : entities)
        if (!e->IsTextBox()) r.entities.push_back(e->Save());
    for (const SaveData::Entity& kept : unknownEntities_) r.entities.push_back(kept);
    if (auto thumb = CreateThumbnail()) r.thumbnail = thumb->EncodePng();
    return r;
}

// Returns the record as the store holds it, so the caller can read the slot id from it. Without a
// SaveData instance the unsaved record comes back instead.
SaveData::Background Background::Save(int slotId) {
    isDirty_ = false;
    SaveData* save = SaveData::Instance();
    SaveData::Background record = Record(slotId);
    if (!save) return record;
    auto stored = save->SaveBackgroundSlot(std::move(record));
    return stored ? *stored : SaveData::Background{};
}

std::optional<Image> Background::CreateThumbnail() {
    // A field being typed in gives up focus before the capture, but only one inside this scene;
    // typing elsewhere on screen goes on.
    if (InputField* typing = InputField::Focused(); typing && typing->GetElement().IsDescendantOf(&GetElement())) typing->Unfocus();
    // The frame around a selected thing is not part of the scene.
    const bool menuShown = selectedObjectMenu && selectedObjectMenu->GetElement().ActiveSelf();
    // Hidden just for the capture and shown again only if it was up before, so taking a thumbnail
    // leaves the selection as it was.
    if (menuShown) selectedObjectMenu->Hide();
    auto image = CaptureElementFitted(SceneRoot(), {ThumbnailWidth, ThumbnailHeight}, Rgba8{255, 244, 250, 255});
    if (menuShown) selectedObjectMenu->Show();
    return image;
}

// Expects a scene emptied by Reset, since entities and unknownEntities_ are appended to. Items are
// placed through AddObject, in record order, and then given their saved state by the entity's own
// Load.
void Background::Load(const SaveData::Background& saveData) {
    SetImage(saveData.backgroundImageId);
    for (const SaveData::Entity& record : saveData.entities) {
        if (!BackgroundData::Find(record.typeId)) {
            // An item this version does not have: kept as it was and written back with the slot.
            Log::Warning("Background: slot " + std::to_string(saveData.slotId) + " holds item " +
                         std::to_string(record.typeId) + ", which the game does not have; it is kept but not shown");
            unknownEntities_.push_back(record);
            continue;
        }
        if (Entity* e = AddObject(record.typeId)) e->Load(record);
    }
    // SetImage and Place have both raised the flag by now, so it is lowered last; a scene just
    // loaded counts as unchanged.
    isDirty_ = false;
}

void Background::OnSelectedEntity(Entity* entity) {
    if (!entity) return;
    if (!entity->IsBackground()) {
        if (selectedObjectMenu) selectedObjectMenu->SetCharacter(entity);
    } else {
        // Moves the entity to the end of the list, so it is saved last and placed last on the next
        // load. Selecting the first of three gives the order second, third, first. The editor
        // moves the element to the last sibling as well, which keeps screen and list in step.
        auto it = std::find(entities.begin(), entities.end(), entity);
        if (it != entities.end()) {
            entities.erase(it);
            entities.push_back(entity);
        }
        if (selectedObjectMenu) selectedObjectMenu->SetObject(entity);
        if (entity->IsAlphabet()) {
            // The scene's letter colour follows the selected letter and is published to
            // subscribers; text boxes do the same with their own colour below.
            alphabetColor_ = entity->GetColor();
            alphabetColorSubject_.Publish(alphabetColor_);
        } else if (entity->IsTextBox()) {
            textBoxColor_ = entity->GetColor();
            textBoxColorSubject_.Publish(textBoxColor_);
        }
    }
    // The entity selected before is told while lastSelectedEntity still points at it.
    if (lastSelectedEntity)
        if (auto* drag = lastSelectedEntity->GetElement().Find<DragHandler>()) drag->OnDeselcted();
    lastSelectedEntity = entity;
}

// May be called with nothing selected: the menu is emptied either way, and the drag handler is
// told only if there was a selection.
void Background::Deselected() {
    if (selectedObjectMenu) selectedObjectMenu->SetCharacter(nullptr);
    if (lastSelectedEntity) {
        if (auto* drag = lastSelectedEntity->GetElement().Find<DragHandler>()) drag->OnDeselcted();
        lastSelectedEntity = nullptr;
    }
}

void Background::OnBackgroundLocked() {
    // A selected character is left alone; locking concerns background entities alone.
    if (lastSelectedEntity && lastSelectedEntity->IsBackground()) Deselected();
}

// The colour is stored even with no letter selected, ready for the next one placed. Only
// recolouring a selected letter changes the scene, so only that marks it dirty.
void Background::SetAlphabetColor(const Color& color) {
    alphabetColor_ = color;
    if (lastSelectedEntity && lastSelectedEntity->IsAlphabet()) {
        lastSelectedEntity->ChangeColor(color);
        isDirty_ = true;
    }
}

void Background::SetTextBoxColor(const Color& color) {
    textBoxColor_ = color;
    if (lastSelectedEntity && lastSelectedEntity->IsTextBox()) lastSelectedEntity->ChangeColor(color);
}

}  // namespace pelloria
