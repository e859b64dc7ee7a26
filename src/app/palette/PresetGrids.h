#pragma once
// The palette's preset grids: one colour (skin, brows, moustache, letters, text boxes), and the
// hair grid of two-colour presets with its switch between part A and part B.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/scene/Component.h"

namespace pelloria {

class ColorPalette;
class Element;
class PalettePresetButton;
class UIButton;
class UIImage;

class UniColorPalette : public Component {
public:
    UIImage* partsIcon = nullptr;
    Element* presetButtonRoot = nullptr;
    ColorPalette* colorPalette = nullptr;
    std::vector<PalettePresetButton*> buttons;

    // Skin: the 28 skin presets; otherwise the 7 second hair colours, then the 21 first ones.
    void Initialize(ColorPalette* palette, const std::string& iconSprite, bool isSkin);

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "UniColorPalette"; }
};

class MultiColorPalette : public Component {
public:
    Element* aPartSelected = nullptr;
    Element* bPartSelected = nullptr;
    UIImage* aPartIcon = nullptr;
    UIImage* bPartIcon = nullptr;
    Element* presetButtonRoot = nullptr;
    UIButton* aPartButton = nullptr;
    UIButton* bPartButton = nullptr;
    ColorPalette* colorPalette = nullptr;
    bool isInitialized = false;
    std::vector<PalettePresetButton*> buttons;

    // Builds the grid the first time; every opening starts on part A.
    void Initialize(ColorPalette* palette);
    void OnClickedPart(PalettePart part);

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MultiColorPalette"; }
};

}  // namespace pelloria
