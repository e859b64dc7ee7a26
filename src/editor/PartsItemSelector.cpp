/*
 * Drives the editor's part list: a main tab hands out the sub tabs, a sub tab fills the item
 * slots, and a slot changes the figure. Selecting a main tab also selects one of its sub tabs, so
 * the list is filled in one go. Sub tabs and slots are made when needed, then reused or hidden,
 * which is why listedCount tells how many slots count at the moment. The chosen sub-category
 * steers the list, the palette and the colour bar alike. Changes to the figure go through
 * BeforeChange first, so that the editor can return to the earlier look.
 */
#include "editor/PartsItemSelector.h"

#include <algorithm>

#include "app/UIButton.h"
#include "character/Character.h"
#include "character/Parts.h"
#include "data/PartsData.h"
#include "editor/CategoryButtons.h"
#include "editor/CharacterEditor.h"
#include "editor/EditorRequests.h"
#include "editor/ItemSlot.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {
void RefreshEditor() {
    if (CharacterEditor* editor = CharacterEditor::Instance()) editor->Refresh();
}

// Gives null both when the template cannot be made and when it holds no T, so callers need a
// single check.
template <class T>
T* Make(const char* templateName, Element* parent) {
    Element* e = Templates::Instance().Instantiate(templateName, parent);
    return e ? e->Find<T>() : nullptr;
}

// Asks the save alone, and without a save nothing is owned. HasPart is the wider test that also
// takes in free parts.
bool Owned(int id) {
    const SaveData* save = SaveData::Instance();
    return save && save->PurchasedItems().count(id) > 0;
}
}  // namespace

void PartsItemSelector::BindFields(TemplateBinder& b) {
    ItemSelector::BindFields(b);
    b.Field("subCategoryRoot", subCategoryRoot);
    b.Optional("resetButton", resetButton);
}

void PartsItemSelector::OnCreated() {
    ItemSelector::OnCreated();
    if (resetButton) resetButton->onPointerClick = [this] { OnClickedResetButton(); };
}

// The type's value is the index, since Initialize makes the tabs in the order of those values. A
// value past the end gives null, which callers check for.
CategoryMainButton* PartsItemSelector::MainButton(PartsMainType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < mainButtons.size() ? mainButtons[i] : nullptr;
}

void PartsItemSelector::Initialize(Character* target, bool isQuestMode) {
    // The tabs are built on the first call only. Later calls just change the figure and the mode.
    if (!isInitialized) {
        character = target;
        for (int v = 0; v < PartsSubTypes::kMainTypeCount; ++v) {
            auto* tab = Make<CategoryMainButton>("CategoryMainButton", mainCategoryRoot);
            if (!tab) continue;
            tab->GetElement().SetName("mainTab" + std::to_string(v));
            tab->Initialize(this, static_cast<PartsMainType>(v));
            mainButtons.push_back(tab);
        }
        isInitialized = true;
    }
    // Set again outside the guard, so that opening the editor on another figure does not keep the
    // first one. It must come before a tab is selected, because filling the slots reads what this
    // figure wears.
    character = target;
    CategoryMainButton* face = MainButton(PartsMainType::Face);
    CategoryMainButton* hair = MainButton(PartsMainType::Hair);
    if (isQuestMode) {
        // A quest dresses the story's heroine: her face and hair are hers.
        if (face) face->GetElement().SetActive(false);
        if (hair) hair->GetElement().SetActive(false);
        if (CategoryMainButton* top = MainButton(PartsMainType::TopParts)) top->Select();
        RefreshPaletteButton();
    } else {
        if (face) face->GetElement().SetActive(true);
        if (hair) hair->GetElement().SetActive(true);
        if (face) face->Select();
        for (CategoryMainButton* tab : mainButtons) tab->RefreshPartsNewMark();
    }
    // Comes after the tab selection, which may itself have sent an open palette to the new tab.
    // The palette goes at once here, without the smooth closing used between tabs.
    if (IsPaletteOpen()) EditorRequests::RequestClosePalette(false);
    // The skin tab hides this button, so a new start has to bring it back.
    if (resetButton) resetButton->GetElement().SetActive(true);
}

// The main tabs share one row of sub tabs, which are given new types here. With five sub tabs made
// and three sub-types to show, the first three are set up again and the last two hidden.
void PartsItemSelector::OnSelectedMainCategory(CategoryMainButton* mainCategory) {
    CategorySelector::OnSelectedMainCategory(mainCategory);
    const int main = mainCategory->EnumTypeValue();
    if (main < 0 || main >= PartsSubTypes::kMainTypeCount) return;
    const auto subs = PartsSubTypes::SubTypes[static_cast<std::size_t>(main)];
    std::size_t i = 0;
    for (; i < subs.size(); ++i) {
        // The index is at most one past the end here, so adding a single tab is enough.
        if (i == subButtons.size()) {
            auto* tab = Make<CategorySubButton>("CategorySubButton", subCategoryRoot);
            // After this break i still counts the tabs that are ready, and the hiding loop below
            // starts from there.
            if (!tab) break;
            subButtons.push_back(tab);
        }
        CategorySubButton* tab = subButtons[i];
        tab->GetElement().SetName("subTab" + std::to_string(i));
        tab->GetElement().SetActive(true);
        tab->Initialize(this, static_cast<int>(subs[i]));
    }
    for (std::size_t j = i; j < subButtons.size(); ++j) subButtons[j]->GetElement().SetActive(false);
    // A lock is looked up by the tab's type, so this has to wait until the tabs carry their new
    // types.
    RefreshLocks();
    // The face opens on the eyes: its first tab, the skin, opens the colour palette over the list.
    if (!subs.empty()) {
        const std::size_t first = main == static_cast<int>(PartsMainType::Face) ? 1 : 0;
        if (first < subButtons.size()) subButtons[first]->Select();
    }
    RefreshPaletteButton();
}

void PartsItemSelector::OnSelectedSubCategory(CategorySubButton* sub) {
    // Stored first, because the slots, the palette button and the palette request all read it.
    selectedSubCategory = static_cast<PartsSubType>(sub->EnumTypeValue());
    SetItemSlots();
    for (CategorySubButton* other : subButtons)
        if (other != sub) other->Deselect();
    if (selectedSubCategory != PartsSubType::Skin) {
        // An open palette follows the tabs: it colours the new tab's part, or closes where there is none.
        if (IsPaletteOpen()) {
            // The button's visibility doubles as the answer to whether this tab has anything to
            // colour, so it has to be brought up to date before it is asked.
            RefreshPaletteButton();
            if (paletteButton && paletteButton->GetElement().ActiveSelf()) {
                EditorRequests::RequestOpenPalette(this, character);
            } else {
                EditorRequests::RequestClosePalette(true);
            }
        }
    } else {
        // The skin tab lists the skin shadings and opens on the skin colour, which every figure
        // has, worn shading or not; the palette button brings the colours back once closed.
        RefreshPaletteButton();
        EditorRequests::RequestOpenPalette(this, character);
        // Hidden after the request: if opening the skin colours closes an earlier palette first,
        // OnColorPaletteClosed shows the button again, and hiding it sooner would be undone.
        if (resetButton) resetButton->GetElement().SetActive(false);
        EditorRequests::RequestCloseColorVariations(true);
    }
    RefreshEditor();
}

// Has to run before the figure is touched, or the look recorded would already contain the change.
void PartsItemSelector::BeforeChange() {
    if (CharacterEditor* editor = CharacterEditor::Instance()) editor->RecordLook();
}

// Stays on the chosen tab. Filling the slots again picks up parts bought since and whatever the
// figure wears now.
void PartsItemSelector::RefreshListing() {
    SetItemSlots();
    RefreshPaletteButton();
}

void PartsItemSelector::RefreshLocks() {
    // Without an editor all the sub tabs are shown as unlocked.
    CharacterEditor* editor = CharacterEditor::Instance();
    for (CategorySubButton* sub : subButtons)
        sub->SetLocked(editor && editor->IsLocked(static_cast<PartsSubType>(sub->EnumTypeValue())));
}

bool PartsItemSelector::IsWearable(const PartsData& p, PartsSubType sub) const {
    return p.PartsSubType() == sub && MayWear(p);
}

// MayWear and IsForSale split the listed parts by HasPart, so a part that passes IsListed is
// exactly one of the two.
bool PartsItemSelector::MayWear(const PartsData& p) {
    return IsListed(p, p.PartsSubType()) && HasPart(p.TypeId());
}

bool PartsItemSelector::IsForSale(const PartsData& p) {
    return IsListed(p, p.PartsSubType()) && !HasPart(p.TypeId());
}

bool PartsItemSelector::IsListed(const PartsData& p, PartsSubType sub) {
    if (p.PartsSubType() != sub) return false;
    // Being an NPC part matters only for eyes, brows and mouths. NPC parts of other sub-types go
    // straight on to the reward and boutique test.
    const bool npcFace = p.IsNpc() && (sub == PartsSubType::Eye || sub == PartsSubType::Brow || sub == PartsSubType::Mouth);
    // Owned is asked here and below in place of HasPart, which takes a free part as held and would
    // list a reward with a price of 0 before the player has it.
    if (npcFace && !Owned(p.TypeId())) return false;
    // Set and reward parts come from the boutique and the story; until then they are not shown.
    if ((p.IsReward() || p.BoutiqueIndex() >= 1) && !Owned(p.TypeId())) return false;
    return true;
}

void PartsItemSelector::SetItemSlots() {
    if (!character) return;
    // Fits the sub-categories with one worn part. Decorations are worn one per kind, so the loop
    // asks for each slot's own kind instead.
    const int worn = character->GetPartsId(selectedSubCategory);
    int n = 0;
    bool anySelected = false;
    for (const PartsData& p : PartsData::All()) {
        if (!IsListed(p, selectedSubCategory)) continue;
        // The pool grows by one slot when the list outruns it, and slots made for a longer tab are
        // used again.
        if (static_cast<std::size_t>(n) == itemSlots.size()) {
            auto* slot = Make<ItemSlot>("ItemSlot", itemSlotsRoot);
            if (!slot) break;
            itemSlots.push_back(slot);
        }
        ItemSlot* slot = itemSlots[static_cast<std::size_t>(n)];
        slot->GetElement().SetName("itemSlot" + std::to_string(n));
        slot->GetElement().SetActive(true);
        // Must come before Select, which needs the new type id and selector to find the variations
        // and report back.
        slot->Initialize(this, p.TypeId(), p.RequireCookie());
        const bool wears = selectedSubCategory == PartsSubType::Deco
                               ? character->GetFaceDecoId(p.FaceDecoType()) == p.TypeId()
                               : p.TypeId() == worn;
        if (wears) {
            // The part is already worn, so OnSelectedItemSlot finds the same id and neither
            // changes the figure nor records a look. It does not mark the slot in that case
            // either, which is why OnSelected follows here.
            slot->Select(selectedSubCategory == PartsSubType::Deco ? 0 : character->GetColorId(selectedSubCategory));
            slot->OnSelected();
            anySelected = true;
        } else {
            slot->Deselect();
        }
        ++n;
    }
    listedCount = n;
    for (std::size_t j = static_cast<std::size_t>(n); j < itemSlots.size(); ++j) itemSlots[j]->GetElement().SetActive(false);
    // No slot went through Select, so a colour bar left over from the last tab has to be closed
    // here.
    if (!anySelected) {
        colorVariationsOpen = false;
        EditorRequests::RequestCloseColorVariations(true);
    }
}

// Slots past listedCount are hidden but still carry the ids of an earlier tab, so searches go
// through this list. With 40 slots made and 12 listed it returns the first 12.
std::vector<ItemSlot*> PartsItemSelector::ListedSlots() const {
    return {itemSlots.begin(), itemSlots.begin() + std::min<std::ptrdiff_t>(listedCount, static_cast<std::ptrdiff_t>(itemSlots.size()))};
}

// Reached through ItemSlot::Select, from a tap as well as from filling the list. Only a part that
// is not worn yet goes on to ChangePartsItem.
void PartsItemSelector::OnSelectedItemSlot(ItemSlot* itemSlot, int colorVariationId) {
    if (!character || !itemSlot) return;
    // Select has just stored the id, where 0 stands for a part without variations and so for a
    // closed bar.
    colorVariationsOpen = itemSlot->SelectedColorVariationId() != 0;
    const PartsData* d = PartsData::Find(itemSlot->TypeId());
    if (!d) return;
    if (selectedSubCategory == PartsSubType::Deco) {
        if (character->GetFaceDecoId(d->FaceDecoType()) == d->TypeId()) return;
        ChangePartsItem(d->TypeId(), colorVariationId);
        // One decoration per kind: only the slots of the same kind give way.
        for (ItemSlot* s : ListedSlots()) {
            const PartsData* o = PartsData::Find(s->TypeId());
            if (!o || o->FaceDecoType() != d->FaceDecoType()) continue;
            if (s == itemSlot) s->OnSelected(); else s->Deselect();
        }
        return;
    }
    // Compares the part and not its colour. A new colour of the worn part comes through
    // ItemSlot::OnSelectedColor, which calls ChangePartsItem directly.
    if (character->GetPartsId(selectedSubCategory) != d->TypeId()) {
        ChangePartsItem(d->TypeId(), colorVariationId);
        for (ItemSlot* s : ListedSlots()) {
            if (s == itemSlot) s->OnSelected(); else s->Deselect();
        }
    }
    // The new part may differ from the old one in whether it takes palette colours.
    RefreshPaletteButton();
}

void PartsItemSelector::ChangePartsItem(int itemTypeId, int colorVariationId) {
    if (!character) return;
    BeforeChange();
    character->SetParts(itemTypeId, colorVariationId, false);
    character->PlayEquipAnimation();
    // Comes last, so that the editor refreshes with the new part on the figure.
    RefreshEditor();
}

void PartsItemSelector::ResetParts() {
    if (!character) return;
    const int worn = character->GetPartsId(selectedSubCategory);
    // Returns before BeforeChange, so undo gets no step in which nothing changed.
    if (worn == 0) return;
    BeforeChange();
    for (ItemSlot* s : ListedSlots()) {
        if (s->TypeId() == worn) {
            s->Deselect();
            break;
        }
    }
    character->ResetParts(static_cast<int>(selectedSubCategory));
    colorVariationsOpen = false;
    EditorRequests::RequestCloseColorVariations(true);
    RefreshPaletteButton();
    RefreshEditor();
}

void PartsItemSelector::ResetFaceDeco(FaceDecoType type) {
    if (!character) return;
    // The same rule as in ResetParts: nothing of this kind is worn, so no look is recorded.
    if (character->GetFaceDecoId(type) == 0) return;
    BeforeChange();
    // The id of the decoration taken off is what finds the slot to deselect below.
    const int removed = character->ResetFaceDeco(type);
    if (removed == 0) return;
    for (ItemSlot* s : ListedSlots()) {
        if (s->TypeId() == removed) {
            s->Deselect();
            break;
        }
    }
}

void PartsItemSelector::OnClickedResetButton() {
    if (!character) return;
    if (selectedSubCategory == PartsSubType::Deco) {
        // Recorded once for all kinds, so a single undo brings all the decorations back.
        BeforeChange();
        for (ItemSlot* s : ListedSlots()) s->Deselect();
        character->ResetAllFaceDeco();
        return;
    }
    ResetParts();
}

bool PartsItemSelector::HasItem(int typeId) const {
    return HasPart(typeId);
}

// A free part and an id without data both count as held, so neither leads to a purchase. A part
// priced at 50 is held only once it is in the save.
bool PartsItemSelector::HasPart(int typeId) {
    const PartsData* p = PartsData::Find(typeId);
    if (!p || p->RequireCookie() == 0) return true;
    return Owned(typeId);
}

// Goes through all the main tabs, as the part may belong to one that is not open. The sub tabs
// carry types of the open main tab, so there may be none to refresh.
void PartsItemSelector::RefreshNewMark(int itemTypeId) {
    const PartsData* p = PartsData::Find(itemTypeId);
    if (!p) return;
    for (CategorySubButton* sub : subButtons)
        if (sub->EnumTypeValue() == static_cast<int>(p->PartsSubType())) sub->Refresh();
    for (CategoryMainButton* tab : mainButtons) {
        const int main = tab->EnumTypeValue();
        if (main < 0 || main >= PartsSubTypes::kMainTypeCount) continue;
        const auto subs = PartsSubTypes::SubTypes[static_cast<std::size_t>(main)];
        if (std::find(subs.begin(), subs.end(), p->PartsSubType()) != subs.end()) tab->RefreshPartsNewMark();
    }
}

void PartsItemSelector::RefreshPaletteButton() {
    if (!paletteButton) return;
    bool show = false;
    switch (selectedSubCategory) {
    case PartsSubType::Skin:
        show = character != nullptr;
        break;
    case PartsSubType::Brow:
    case PartsSubType::Mustache:
    case PartsSubType::HairFront:
    case PartsSubType::HairBack:
        if (character) {
            // Here the worn part decides, not the tab alone: with no part data for what is worn,
            // or a part that takes no palette colour, the button stays hidden.
            const PartsData* p = PartsData::Find(character->GetPartsId(selectedSubCategory));
            show = p && p->IsUsePalette();
        }
        break;
    default:
        break;
    }
    paletteButton->GetElement().SetActive(show);
}

void PartsItemSelector::OnClickedPaletteButton() {
    if (IsPaletteOpen()) {
        EditorRequests::RequestClosePalette(true);
    } else {
        EditorRequests::RequestOpenPalette(this, character);
    }
}

void PartsItemSelector::OnColorPaletteClosed() {
    ItemSelector::OnColorPaletteClosed();
    // The next time the palette opens, its first change has to record a look of its own.
    colorEditRecorded = false;
    // Only the skin colours hide the reset button: it comes back however they close, a tap on
    // another tab included. The skin tab itself stays, with its shadings listed.
    if (resetButton) resetButton->GetElement().SetActive(true);
}

// Records the look once at the start of an edit. The colours that follow skip BeforeChange, so
// twenty of them in a row make one step of undo.
void PartsItemSelector::BeginColorEdit() {
    BeforeChange();
    colorEditRecorded = true;
}

void PartsItemSelector::OnSelectedColor(const Color& color) {
    if (!character) return;
    // A colour that comes without BeginColorEdit records its own look, and since the flag stays
    // false, so does the next one.
    if (!colorEditRecorded) BeforeChange();
    switch (selectedSubCategory) {
    case PartsSubType::Skin: character->SetSkinColor(color, false); break;
    case PartsSubType::Mustache: character->SetMustacheColor(color); break;
    case PartsSubType::Brow: character->SetBrowColor(color); break;
    default: break;
    }
}

void PartsItemSelector::OnSelectedHairColor(const Color& colorA, const Color& colorB) {
    if (!character) return;
    if (!colorEditRecorded) BeforeChange();
    character->SetHairColor(colorA, colorB);
}

// SetHairColor takes both colours, so the one not being edited is read back from the figure and
// passed in unchanged.
void PartsItemSelector::OnSelectedHairColor(PalettePart part, const Color& color) {
    if (!character) return;
    if (!colorEditRecorded) BeforeChange();
    if (part == PalettePart::A) {
        character->SetHairColor(color, character->HairColorB());
    } else {
        character->SetHairColor(character->HairColorA(), color);
    }
}

// Takes the route of a player: main tab, sub tab, slot. The order matters, because the main tab
// gives the sub tabs their types and the sub tab fills the slots that are searched. If the part is
// not listed, the tabs still move but no slot is selected.
void PartsItemSelector::SelectParts(int itemTypeId) {
    const PartsData* p = PartsData::Find(itemTypeId);
    if (!p) return;
    for (int main = 0; main < PartsSubTypes::kMainTypeCount; ++main) {
        const auto subs = PartsSubTypes::SubTypes[static_cast<std::size_t>(main)];
        const auto it = std::find(subs.begin(), subs.end(), p->PartsSubType());
        if (it == subs.end()) continue;
        CategoryMainButton* tab = MainButton(static_cast<PartsMainType>(main));
        if (!tab) return;
        tab->Select();
        // The place in the sub-type list is also the index of the sub tab, as
        // OnSelectedMainCategory hands the types out in that order.
        const auto pos = static_cast<std::size_t>(it - subs.begin());
        if (pos < subButtons.size()) subButtons[pos]->Select();
        for (ItemSlot* s : ListedSlots()) {
            if (s->TypeId() == itemTypeId) {
                // Select wears the part without the ownership check a tap makes, so the caller
                // must know that the part may be worn.
                s->Select(0);
                break;
            }
        }
        return;
    }
}

void PartsItemSelector::SelectOuterCategory() {
    if (CategoryMainButton* tab = MainButton(PartsMainType::TopParts)) tab->Select();
    // Index 1 is the second sub-type of the main tab just selected, so this line depends on the
    // one before it.
    if (subButtons.size() > 1) subButtons[1]->Select();
}

}  // namespace pelloria
