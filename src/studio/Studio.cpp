/*
 * Keeps the studio's stage in step with the save data: it places characters, text boxes and a
 * background, lets the player arrange them and stores the result. The side panel's cards call back
 * into the studio to add things; changes set isDirty, and the next Update writes the whole stage.
 * Opening loads the stage after the panel is set up, and closing saves before it clears, because
 * saving reads the placed elements themselves. placedCharacters holds plain pointers into the
 * element tree, so code that destroys a character also has to take it off the list.
 */
#include "studio/Studio.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "app/UIButton.h"
#include "character/Character.h"
#include "character/Thumbnail.h"
#include "data/TextBoxData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "studio/BackgroundEditor.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"
#include "studio/PoseSelector.h"
#include "studio/SceneRules.h"
#include "studio/ScreenShotOrShare.h"
#include "studio/StudioRequests.h"

namespace pelloria {

namespace {
constexpr float kSlideSeconds = 0.3f;
void ShowElement(Element* e, bool on) {
    if (e) e->SetActive(on);
}
// Row t holds the sprite sheet and icon of tab t, and tab t selects the StudioType with the value
// t, so the rows have to follow that enum's order.
constexpr const char* kTabIcons[][2] = {{"UISprites", "menuicon_character"}, {"UISprites", "menuicon_background"}, {"StudioSprites", "icon_text"}};
}  // namespace

// ---- StudioCharacterSlot ----

void StudioCharacterSlot::BindFields(TemplateBinder& b) {
    b.Field("thumbnail", thumbnail);
    b.Field("characterName", characterName);
    b.Field("codiButton", codiButton);
    b.Optional("profileButton", profileButton);
    b.Field("favoriteMark", favoriteMark);
}

// onChosen and onCodi are looked up at the click, not here, because the selector sets them after
// the card has been created.
void StudioCharacterSlot::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { if (onChosen) onChosen(*this); };
    if (codiButton) codiButton->onPointerClick = [this] { if (onCodi) onCodi(*this); };
    if (profileButton) profileButton->onPointerClick = [this] { OnClickedProfileButton(); };
}

// The reply can come after the card is destroyed, hence the handle. The picture is passed as a
// pointer into picture_, which the next Initialize overwrites.
void StudioCharacterSlot::OnClickedProfileButton() {
    if (!saveData) return;
    Handle<StudioCharacterSlot> self(this);
    const int slotId = saveData->slotId;
    StudioRequests::RequestProfile(picture_ ? &*picture_ : nullptr, saveData, [self, slotId](const std::string& name) {
        StudioCharacterSlot* card = self.Get();
        if (!card) return;
        if (card->characterName) card->characterName->SetText(name);
        // The card keeps the record as stored now, so the next profile opens on the new name.
        if (const SaveData* save = SaveData::Instance())
            for (const auto& record : save->CharacterSlots())
                if (record && record->slotId == slotId) card->saveData = record;
    });
}

// Cards are reused, so the fields are set or emptied here on each call. A null record gives no
// picture, an empty name, and neither favourite mark nor profile button. The mark compares slot
// ids, not record pointers.
void StudioCharacterSlot::Initialize(std::shared_ptr<const SaveData::Character> record) {
    saveData = std::move(record);
    picture_ = saveData ? ThumbnailSpriteOf(*saveData) : std::nullopt;
    if (thumbnail) thumbnail->SetSprite(picture_ ? &*picture_ : nullptr);
    if (characterName) characterName->SetText(saveData ? saveData->name : std::string());
    const SaveData* save = SaveData::Instance();
    const auto main = save ? save->GetMainCharacter() : nullptr;
    ShowElement(favoriteMark, main && saveData && main->slotId == saveData->slotId);
    if (profileButton) ShowElement(&profileButton->GetElement(), saveData && StudioRequests::CanOpenProfile());
}

// ---- StudioSelector ----

void StudioSelector::BindFields(TemplateBinder& b) {
    b.Field("mainCategoryRoot", mainCategoryRoot);
    b.Field("characterSlotsRoot", characterSlotsRoot);
    b.Field("backgroundSlotsRoot", backgroundSlotsRoot);
    b.Field("textBoxSlotsRoot", textBoxSlotsRoot);
    b.Field("characterList", characterList);
    b.Field("backgroundList", backgroundList);
    b.Field("textBoxList", textBoxList);
    b.Field("paletteButton", paletteButton);
    b.Field("resetButton", resetButton);
    b.Field("slideInButton", slideInButton);
    b.Field("slideOutButton", slideOutButton);
}

void StudioSelector::OnCreated() {
    for (Element* root : {characterSlotsRoot, backgroundSlotsRoot, textBoxSlotsRoot}) ScrollWith(root);
    // Read while the panel stands in its open place: SlideIn returns to this x and SlideOut
    // measures from it. Read after a slide, it would take the hidden place for the open one.
    openX_ = GetElement().anchoredPosition.x;
    if (resetButton) resetButton->onPointerClick = [this] {
        // Without a message box nobody can be asked, and the studio is reset at once.
        MessageBoxYesNo* box = MessageBoxYesNo::Instance();
        Handle<Component> self(this);
        // Clearing the studio takes everything off it: it asks first.
        if (box) box->Open(Tr("Studio/ConfirmReset"), [this, self] { if (self.Get() && studio) studio->Reset(); }, nullptr);
        else if (studio) studio->Reset();
    };
    if (slideInButton) slideInButton->onPointerClick = [this] { SlideIn(); };
    if (slideOutButton) slideOutButton->onPointerClick = [this] { SlideOut(); };
    if (paletteButton) paletteButton->onPointerClick = [this] {
        if (!studio || !studio->background) return;
        Background* scene = studio->background;
        Handle<Component> self(this);
        StudioRequests::RequestPalette(
            "tabicon_45", scene, [self, scene] { return self.Get() ? scene->TextBoxColor() : Color{}; },
            [self, scene](const Color& c) {
                if (self.Get()) scene->SetTextBoxColor(c);
            });
    };
    ShowElement(slideInButton ? &slideInButton->GetElement() : nullptr, false);
}

// The active slide-in button is the sign that the panel is out. While it is hidden the panel
// counts as in, and there is nothing to do.
void StudioSelector::SlideIn() {
    if (!slideInButton || !slideInButton->GetElement().ActiveSelf()) return;
    Element& panel = GetElement();
    Handle<Element> self(&panel);
    Tween::To<float>([self] { return self.Get() ? self.Get()->anchoredPosition.x : 0.0f; },
                     [self](float x) { if (Element* p = self.Get()) p->anchoredPosition.x = x; }, openX_, kSlideSeconds)
        ->SetEase(Ease::OutQuad).SetLink(panel.LifeToken()).SetUpdate(true);
    ShowElement(&slideInButton->GetElement(), false);
    if (slideOutButton) ShowElement(&slideOutButton->GetElement(), true);
}

void StudioSelector::SlideOut() {
    Element& panel = GetElement();
    Handle<Element> self(&panel);
    // Its width and the margin it keeps from the screen's edge when in, so no rim stays on screen.
    const float openRight = openX_ + panel.sizeDelta.x * (1.0f - panel.pivot.x);
    // With openX_ -20, a width of 400 and pivot.x 1, openRight is -20 and away is 400 + 20 = 420,
    // so the panel ends at x 400. If openRight is zero or more there is no margin to add, and the
    // panel moves by its width alone.
    const float away = panel.Size().x + std::max(0.0f, -openRight);
    Tween::To<float>([self] { return self.Get() ? self.Get()->anchoredPosition.x : 0.0f; },
                     [self](float x) { if (Element* p = self.Get()) p->anchoredPosition.x = x; }, openX_ + away, kSlideSeconds)
        ->SetEase(Ease::InQuad).SetLink(panel.LifeToken()).SetUpdate(true);
    if (slideInButton) ShowElement(&slideInButton->GetElement(), true);
    if (slideOutButton) ShowElement(&slideOutButton->GetElement(), false);
}

// Works through alpha and the raycast block and leaves the active flags alone, because SlideIn
// reads such a flag to tell whether the panel is out. Uncovering thus brings back whichever button
// was showing.
void StudioSelector::CoverSlideButtons(bool covered) {
    for (UIButton* b : {slideInButton, slideOutButton}) {
        if (!b) continue;
        b->GetElement().groupAlpha = covered ? 0.0f : 1.0f;
        b->GetElement().raycastBlocked = covered;
    }
}

// Runs at each opening of the studio. Tabs and text box cards are made while there are no tabs
// yet, so later openings do not double them. Character and background cards are refreshed each
// time, because their records may have changed in between.
void StudioSelector::Initialize(Studio* owner) {
    studio = owner;
    if (mainButtons.empty() && mainCategoryRoot) {
        for (int t = 0; t < 3; ++t) {
            Element* e = Templates::Instance().Instantiate("SceneTab", mainCategoryRoot);
            auto* button = e ? e->Find<UIButton>() : nullptr;
            if (!button) break;
            e->SetName("mainTab" + std::to_string(t));
            if (Element* iconElement = e->FindDescendant("icon"))
                if (auto* img = iconElement->Find<UIImage>())
                    if (AssetLoader* loader = AssetLoader::Instance()) img->SetSprite(loader->GetSprite(kTabIcons[t][0], kTabIcons[t][1]));
            button->onPointerClick = [this, t] { SelectMainButton(static_cast<StudioType>(t)); };
            mainButtons.push_back(button);
        }
        // The text boxes' kinds, once.
        AssetLoader* loader = AssetLoader::Instance();
        int n = 0;
        for (const TextBoxData& row : TextBoxData::All()) {
            if (!textBoxSlotsRoot) break;
            Element* e = Templates::Instance().Instantiate("SceneItemSlot", textBoxSlotsRoot);
            auto* slot = e ? e->Find<SceneItemSlot>() : nullptr;
            if (!slot) break;
            e->SetName("textBoxSlot" + std::to_string(n++));
            slot->Initialize(row.TypeId(), loader ? loader->GetCharacterIconSprite(row.IconPath()) : nullptr, 0, true,
                             [this](SceneItemSlot& s) {
                                 if (!studio) return;
                                 // Marking the studio changed is left to the click; without it the
                                 // new box would wait for some later change to be saved.
                                 studio->AddTextBox(s.TypeId());
                                 studio->SetDirty();
                             });
            textBoxSlots.push_back(slot);
        }
    }
    Refresh();
    RefreshBackgrounds();
}

void StudioSelector::SelectMainButton(StudioType type) {
    selected_ = type;
    for (std::size_t i = 0; i < mainButtons.size(); ++i)
        ShowElement(mainButtons[i]->GetElement().FindDescendant("selected"), static_cast<int>(i) == static_cast<int>(type));
    ShowElement(characterList, type == StudioType::Character);
    ShowElement(backgroundList, type == StudioType::Background);
    ShowElement(textBoxList, type == StudioType::TextBox);
    if (paletteButton) ShowElement(&paletteButton->GetElement(), type == StudioType::TextBox);
}

// Cards are kept and reused: a new one is made when the records outnumber the cards, and spare
// ones are hidden at the end. With five cards and three records, the cards at index 3 and 4 are
// hidden. The callbacks are set once per card and read saveData at the click, so they stay right
// when the card gets another record.
void StudioSelector::Refresh() {
    SaveData* save = SaveData::Instance();
    if (!save || !characterSlotsRoot) return;
    std::size_t used = 0;
    for (const auto& record : save->CharacterSlots()) {
        if (!record) continue;
        if (used == characterSlots.size()) {
            Element* e = Templates::Instance().Instantiate("StudioCharacterSlot", characterSlotsRoot);
            auto* slot = e ? e->Find<StudioCharacterSlot>() : nullptr;
            if (!slot) break;
            slot->onChosen = [this](StudioCharacterSlot& s) {
                if (!studio || !s.saveData) return;
                studio->AddCharacter(*s.saveData);
                studio->SetDirty();
            };
            slot->onCodi = [this](StudioCharacterSlot& s) {
                if (!s.saveData) return;
                Handle<Component> self(this);
                StudioRequests::RequestEditCharacter(s.saveData->slotId, [self, this] {
                    if (self.Get() && studio) studio->Refresh();
                });
            };
            characterSlots.push_back(slot);
        }
        StudioCharacterSlot* slot = characterSlots[used];
        slot->GetElement().SetName("characterSlot" + std::to_string(record->slotId));
        slot->GetElement().SetActive(true);
        // Putting each card first turns the order round: records A, B, C are listed as C, B, A.
        slot->GetElement().SetAsFirstSibling();
        slot->Initialize(record);
        ++used;
    }
    for (std::size_t i = used; i < characterSlots.size(); ++i) characterSlots[i]->GetElement().SetActive(false);
}

void StudioSelector::RefreshBackgrounds() {
    RefreshBackgroundSlots(backgroundSlotsRoot, backgroundSlots, "StudioBackgroundSlot", [this](BackgroundSlot& slot) {
        slot.onChosen = [this](BackgroundSlot& s) {
            if (!studio || !s.saveData) return;
            studio->SetBackground(*s.saveData);
            studio->SetDirty();
        };
        slot.onModify = [this](BackgroundSlot& s) {
            if (!studio || !s.saveData) return;
            // The editor returns to the studio's backgrounds when it closes.
            auto record = s.saveData;
            // The local copy of the pointer keeps the record alive for the editor, whatever
            // closing does to the slot.
            studio->Close();
            if (BackgroundEditor* editor = BackgroundEditor::Instance()) editor->Open(record->slotId, record.get(), true);
        };
        slot.onDelete = [this](BackgroundSlot& s) {
            if (!s.saveData) return;
            const int id = s.saveData->slotId;
            Handle<Component> self(this);
            // After the deletion the list is rebuilt and the studio is told, which falls back to
            // the default picture if that slot was on the stage.
            AskDeleteBackground(id, [self, this, id] {
                if (!self.Get()) return;
                RefreshBackgrounds();
                if (studio) studio->OnDeletedBackgroundSlot(id);
            });
        };
    });
}

// ---- Studio ----

void Studio::BindFields(TemplateBinder& b) {
    b.Field("background", background);
    b.Field("lockedBackground", lockedBackground);
    b.Field("poseSelector", poseSelector);
    b.Field("studioSelector", studioSelector);
    b.Field("characterRoot", characterRoot);
    b.Field("textBoxRoot", textBoxRoot);
    b.Field("backButton", backButton);
    b.Field("captureButton", captureButton);
    b.Field("lockBackgroundButton", lockBackgroundButton);
    b.Field("controls", controls);
}

void Studio::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
    if (captureButton) captureButton->onPointerClick = [this] { OnClickedCaptureButton(); };
    if (lockBackgroundButton) lockBackgroundButton->onPointerClick = [this] { OnClickedLockBackgroundButton(); };
    ShowElement(lockedBackground, false);
    if (background) background->host = this;
    if (poseSelector) poseSelector->onChanged = [this] { isDirty = true; };
}

// Both callbacks are set before Open, because the photo screen asks for the scene root and hides
// the controls while it opens. Set later, they would leave the imported picture without a scene to
// lie in.
void Studio::OnClickedCaptureButton() {
    ScreenShotOrShare* photo = ScreenShotOrShare::Instance();
    if (!photo) return;
    if (background) background->Deselected();
    Handle<Component> self(this);
    photo->sceneRoot = [self, this]() -> Element* { return self.Get() && background ? &background->SceneRoot() : nullptr; };
    photo->showStudioControls = [self, this](bool shown) {
        if (self.Get() && controls) controls->SetActive(shown);
    };
    photo->Open();
}

// Each step needs the one before it: the open studio has a loaded scene, OnClickedCaptureButton
// hands that scene to the photo screen, and the photo screen then draws and shares it.
void Studio::ShareScreen() {
    if (!IsOpened()) Open(false);
    OnClickedCaptureButton();
    if (ScreenShotOrShare* photo = ScreenShotOrShare::Instance()) photo->ShareScreen();
}

// The tab is picked after Open, because the selector makes its tabs while the studio opens for the
// first time.
void Studio::Open(bool isWithBackgroundSlots) {
    Open();
    if (studioSelector) studioSelector->SelectMainButton(isWithBackgroundSlots ? StudioType::Background : StudioType::Character);
}

void Studio::OnOpened() {
    if (studioSelector) studioSelector->Initialize(this);
    if (poseSelector) poseSelector->Initialize();
    if (MainScene* scene = MainScene::Instance()) scene->Close();
    Load();
}

// Saving comes before Clear, which destroys the characters that Save reads; the other way round a
// stage without them would be stored.
void Studio::OnClosed() {
    if (isDirty) Save();
    isDirty = false;
    Clear();
    if (MainScene* scene = MainScene::Instance()) scene->Open();
}

void Studio::Load() {
    SaveData* save = SaveData::Instance();
    if (!save || !background) return;
    // Emptied first, or records kept at an earlier opening would be added again and saved twice.
    keptRecords_.clear();
    selectedBackgroundSlotId = save->StudioBackgroundSlotId();
    std::optional<SaveData::Background> record;
    if (selectedBackgroundSlotId != 0) record = save->GetBackgroundSaveData(selectedBackgroundSlotId);
    if (record) background->Load(*record);
    else {
        // Reached when no slot was chosen or the stored one is gone. An id of 0 stands for no
        // slot.
        selectedBackgroundSlotId = 0;
        background->SetImage(DefaultImage);
    }
    const std::vector<SaveData::Entity> entities = save->StudioEntities();
    for (const SaveData::Entity& r : entities) {
        if (r.isTextBox) {
            if (!TextBoxData::Find(r.typeId)) {
                Log::Warning("Studio: the studio holds text box kind " + std::to_string(r.typeId) +
                             ", which the game does not have; it is kept but not shown");
                keptRecords_.push_back(r);
                continue;
            }
            if (Entity* e = background->AddTextBox(r.typeId, textBoxRoot)) {
                e->GetElement().SetName("textBox" + std::to_string(textBoxRoot->ChildCount() - 1));
                e->Load(r);
            }
            continue;
        }
        std::shared_ptr<const SaveData::Character> found;
        // A character's entry carries the slot id as its typeId. An entry without a matching
        // character is not put into keptRecords_, unlike an unknown text box kind, so the next
        // save drops it.
        for (const auto& c : save->CharacterSlots())
            if (c && c->slotId == r.typeId) found = c;
        if (!found) continue;  // the character was deleted since
        if (Entity* e = AddCharacter(*found)) e->Load(r);
    }
    // The flag is cleared last; left set, it would make the next Update write back what has just
    // been read.
    background->Deselected();
    isDirty = false;
}

// The list's order matters: Load places the characters in this order, so it carries which one lies
// over which. Text boxes already marked destroyed can still be among the children and are skipped.
// The kept records go back in, so kinds the game does not know survive a save.
void Studio::Save() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    std::vector<SaveData::Entity> list;
    for (Entity* e : placedCharacters) list.push_back(e->Save());
    if (textBoxRoot)
        for (const auto& child : textBoxRoot->Children())
            if (!child->IsDestroyed())
                if (auto* box = child->Find<TextBox>()) list.push_back(box->Save());
    for (const SaveData::Entity& kept : keptRecords_) list.push_back(kept);
    save->SaveStudio(selectedBackgroundSlotId, std::move(list));
}

void Studio::Update(float) {
    // The pose panel lies over the side panel, whose slide buttons would then move a panel that
    // cannot be seen.
    if (studioSelector && poseSelector) studioSelector->CoverSlideButtons(poseSelector->IsOpened());
    // However many changes came since the last Update, they make one save.
    if (!isDirty) return;
    Save();
    isDirty = false;
}

// Leaves selectedBackgroundSlotId and keptRecords_ alone: Load sets both again at the next
// opening, and Reset empties them itself. The list is emptied together with the destroyed
// characters, so no pointer to them stays in it.
void Studio::Clear() {
    if (background) background->Reset();
    for (Entity* e : placedCharacters) e->GetElement().Destroy();
    placedCharacters.clear();
    if (poseSelector) poseSelector->Close();
}

// Unlike Clear this also forgets the kept records, so text boxes of unknown kinds leave the save
// too. Setting isDirty makes the next Update store the emptied stage.
void Studio::Reset() {
    Clear();
    keptRecords_.clear();
    selectedBackgroundSlotId = 0;
    if (background) background->SetImage(DefaultImage);
    isDirty = true;
}

void Studio::SetBackground(const SaveData::Background& saveData) {
    selectedBackgroundSlotId = saveData.slotId;
    if (!background) return;
    background->Reset();
    // The slot's own record, read fresh: the list's copy may be older than the stored one.
    SaveData* save = SaveData::Instance();
    // If the store no longer has the slot, the copy passed in is loaded instead.
    std::optional<SaveData::Background> fresh = save ? save->GetBackgroundSaveData(saveData.slotId) : std::nullopt;
    background->Load(fresh ? *fresh : saveData);
}

void Studio::OnDeletedBackgroundSlot(int slotId) {
    if (slotId != selectedBackgroundSlotId || !background) return;
    selectedBackgroundSlotId = 0;
    background->Reset();
    background->SetImage(DefaultImage);
}

// Serves both a click on a card and Load, so marking the studio changed is left to the caller.
// Returns null when the template or one of its needed parts is missing, and then leaves no
// half-built element on the stage.
Entity* Studio::AddCharacter(const SaveData::Character& saveData) {
    Element* element = Templates::Instance().Instantiate("StudioCharacter", characterRoot);
    if (!element) return nullptr;
    auto* entity = element->Find<Entity>();
    Element* figure = element->FindDescendant("figure");
    Character* character = figure ? MainCharacter::Mount(*figure) : nullptr;
    if (!entity || !character) {
        element->Destroy();
        return nullptr;
    }
    character->Load(saveData);
    // A placed figure keeps the pose it is given and goes on breathing and blinking.
    character->StandInScene();
    entity->Initialize(saveData.slotId, lastPlacedOffset);
    // The offset moves on after each placement, 0, 10, 20 and so on, so characters added in a row
    // do not cover each other fully.
    lastPlacedOffset = scene::NextPlacementOffset(lastPlacedOffset);
    if (!element->Find<DragHandler>()) element->AddComponent<DragHandler>();
    // The number is the list's length before the character joins it, so the first is character0.
    // After a removal a number can occur again, so the name is no key.
    element->SetName("character" + std::to_string(placedCharacters.size()));
    placedCharacters.push_back(entity);
    return entity;
}

// The entity is deselected before it is destroyed, so the background does not go on pointing to
// it, and it leaves the list first, so Save cannot reach it. An entity that is not in the list is
// ignored.
void Studio::RemoveCharacter(Entity* entity) {
    auto it = std::find(placedCharacters.begin(), placedCharacters.end(), entity);
    if (it == placedCharacters.end()) return;
    if (background && background->lastSelectedEntity == entity) background->Deselected();
    placedCharacters.erase(it);
    entity->GetElement().Destroy();
    isDirty = true;
}

// For a box the player adds: it takes the current text box colour and is selected at once. Load
// calls the background's AddTextBox directly instead and then applies the stored record.
Entity* Studio::AddTextBox(int typeId) {
    if (!background) return nullptr;
    Entity* box = background->AddTextBox(typeId, textBoxRoot);
    if (box) {
        box->GetElement().SetName("textBox" + std::to_string(textBoxRoot ? textBoxRoot->ChildCount() - 1 : 0));
        box->ChangeColor(background->TextBoxColor());
        background->OnSelectedEntity(box);
    }
    return box;
}

// Called when the character editor reports back. Placed figures are matched to records by slot id,
// and one whose record is gone keeps its present look.
void Studio::Refresh() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    for (Entity* e : placedCharacters) {
        for (const auto& c : save->CharacterSlots())
            if (c && c->slotId == e->TypeId() && e->character) {
                // The new look, with the size, pose and expression the studio gave it.
                const int size = e->character->SizeLevel();
                e->character->Load(*c);
                e->character->SetSizeLevel(size);
                e->SetPose(e->PoseId());
                e->SetExpression(e->ExpressionId());
            }
    }
    if (studioSelector) studioSelector->Refresh();
}

// The lock has no flag of its own: the element's active state is the lock, so hiding that element
// elsewhere would unlock the background.
bool Studio::IsBackgroundLocked() const { return lockedBackground && lockedBackground->ActiveSelf(); }

void Studio::OnClickedLockBackgroundButton() {
    if (IsBackgroundLocked()) {
        ShowElement(lockedBackground, false);
    } else {
        ShowElement(lockedBackground, true);
        if (background) background->OnBackgroundLocked();
    }
}

// Returns false when the touch is refused, which happens without a background or for a background
// piece while the background is locked; in the locked case the selection is dropped too.
bool Studio::OnEntityTouched(Entity& entity) {
    if (!background) return false;
    if (entity.IsBackground()) {
        if (IsBackgroundLocked()) {
            background->Deselected();
            return false;
        }
        entity.GetElement().SetAsLastSibling();
    } else {
        // Touching A in the order A, B, C gives B, C, A. Save writes placedCharacters in list
        // order and Load rebuilds the stage from it, so without the sort the new stacking would be
        // lost at the next opening.
        entity.GetElement().SetAsLastSibling();
        // Drawing order follows the order under the root: the placed list does too.
        std::stable_sort(placedCharacters.begin(), placedCharacters.end(),
                         [](Entity* a, Entity* b) { return a->GetElement().SiblingIndex() < b->GetElement().SiblingIndex(); });
    }
    background->OnSelectedEntity(&entity);
    if (poseSelector) poseSelector->OnSelctedEntity(&entity);
    return true;
}

// Background pieces are removed by the background, so the change is marked here; RemoveCharacter
// marks it itself once it has found the entity.
void Studio::OnDeleteEntity(Entity& entity) {
    if (entity.IsBackground()) {
        if (background) background->RemoveEntity(&entity);
        isDirty = true;
    } else {
        RemoveCharacter(&entity);
    }
}

// An open panel is closed even if it was opened for another entity; the next call then opens it
// for this one.
void Studio::OnTogglePose(Entity& entity) {
    if (!poseSelector) return;
    if (poseSelector->IsOpened()) poseSelector->Close();
    else poseSelector->Open(&entity);
}

void Studio::OnClosePose() {
    if (poseSelector) poseSelector->Close();
}

}  // namespace pelloria
