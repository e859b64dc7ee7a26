#pragma once
// What the editor's palette colours: the request for the parts selector's sub-category now (skin,
// brows, moustache, or the hair's two parts), or none for a sub-category the palette does not colour.
#include <optional>

#include "app/palette/ColorPalette.h"

namespace pelloria {

class Character;
class ItemSelector;

std::optional<PaletteRequest> EditorPaletteRequest(ItemSelector* selector, Character* character);

}  // namespace pelloria
