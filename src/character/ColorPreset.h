#pragma once
// The fixed palettes: skin presets, and the two multi-colour tables behind the hair and one-colour
// palettes (pairs A[i], B[i] below 7, A[i], A[i] from there on).
#include <array>

#include "data/Color.h"

namespace pelloria {

class ColorPreset {
public:
    static const std::array<Color, 28> SkinColorPalette;  // entry 7 is a reset character's skin
    static const std::array<Color, 21> MultiColorPaletteA;
    static const std::array<Color, 7> MultiColorPaletteB;
};

}  // namespace pelloria
