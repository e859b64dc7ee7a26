/*
 * Ties each editor component class to the string name under which the layouts know it, through the
 * one shared ComponentRegistry. The names are plain strings that the compiler does not compare
 * with the class names or the layouts, so a renamed component has to be changed in each place by
 * hand.
 */
#include "editor/EditorComponents.h"

#include "character/RenderTextureCamera.h"
#include "editor/CategoryButtons.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "editor/CharacterSelector.h"
#include "editor/ColorVariationSelector.h"
#include "editor/DyeingConfirm.h"
#include "editor/ItemSlot.h"
#include "editor/LookCodePopup.h"
#include "editor/PartsItemSelector.h"
#include "platform/scene/Template.h"

namespace pelloria {

// The camera's type is added only after a Has check, because other code may have added it first.
// The types before it are added without one.
void RegisterEditorComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<CharacterEditor>("CharacterEditor");
    r.Add<PartsItemSelector>("PartsItemSelector");
    r.Add<CategoryMainButton>("CategoryMainButton");
    r.Add<CategorySubButton>("CategorySubButton");
    r.Add<ItemSlot>("ItemSlot");
    r.Add<CharacterSelector>("CharacterSelector");
    r.Add<CharacterSlot>("CharacterSlot");
    r.Add<AddCharacterSlot>("AddCharacterSlot");
    r.Add<CharacterProfilePopup>("CharacterProfilePopup");
    r.Add<InputPlayerName>("InputPlayerName");
    r.Add<LookCodePopup>("LookCodePopup");
    r.Add<ColorVariationSelector>("ColorVariationSelector");
    r.Add<ColorVariationButton>("ColorVariationButton");
    r.Add<DyeingConfirm>("DyeingConfirm");
    // The camera that draws the editor's figure into its picture; the popups that show a figure share it.
    if (!r.Has("RenderTextureCamera")) r.Add<RenderTextureCamera>("RenderTextureCamera");
}

}  // namespace pelloria
