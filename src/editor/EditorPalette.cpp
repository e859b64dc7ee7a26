/*
 * Turns the parts selector's current sub-category into a request for the palette. Colours are read
 * straight from the character but written through the selector, which sees to it that the look is
 * recorded before the figure changes. The callbacks hold raw pointers to both, so the two must
 * outlive the request.
 */
#include "editor/EditorPalette.h"

#include "character/Character.h"
#include "editor/PartsItemSelector.h"

namespace pelloria {

std::optional<PaletteRequest> EditorPaletteRequest(ItemSelector* selector, Character* character) {
    auto* parts = dynamic_cast<PartsItemSelector*>(selector);
    if (!parts || !character) return std::nullopt;
    PaletteRequest r;
    r.owner = parts;
    r.onOpened = [parts] { parts->OnColorPaletteOpened(); };
    r.onClosed = [parts] { parts->OnColorPaletteClosed(); };
    r.onChange = [parts](const Color& c) { parts->OnSelectedColor(c); };
    r.onEditStarted = [parts] { parts->BeginColorEdit(); };
    // The sub-category is read once, here, so a tab change needs a new request.
    switch (parts->SelectedSubCategory()) {
    case PartsSubType::HairFront:
    case PartsSubType::HairBack:
        r.grid = PaletteRequest::Grid::Hair;
        r.current = [character] { return character->HairColorA(); };
        r.currentB = [character] { return character->HairColorB(); };
        // OnSelectedColor has no hair case, so the hair colours travel through these two callbacks
        // instead of onChange.
        r.onChangeBoth = [parts](const Color& a, const Color& b) { parts->OnSelectedHairColor(a, b); };
        r.onChangePart = [parts](PalettePart part, const Color& c) { parts->OnSelectedHairColor(part, c); };
        return r;
    case PartsSubType::Mustache:
        r.icon = "tabicon_07";
        r.current = [character] { return character->MustacheColor(); };
        return r;
    case PartsSubType::Brow:
        r.icon = "tabicon_04";
        r.current = [character] { return character->BrowColor(); };
        return r;
    case PartsSubType::Skin:
        r.grid = PaletteRequest::Grid::Skin;
        r.icon = "tabicon_02";
        r.current = [character] { return character->SkinColor(); };
        return r;
    default:
        return std::nullopt;
    }
}

}  // namespace pelloria
