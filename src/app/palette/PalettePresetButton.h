#pragma once
// One preset of the palette: a swatch showing one colour, or the two colours of a hair preset.
#include "data/Color.h"
#include "platform/scene/Component.h"

namespace pelloria {

class ColorPalette;
class UIButton;
class UIImage;

class PalettePresetButton : public Component {
public:
    UIImage* colorIcon = nullptr;
    Color colorA;
    Color colorB;
    ColorPalette* colorPalette = nullptr;

    void Initialize(ColorPalette* palette, const Color& a, const Color& b);
    void Initialize(ColorPalette* palette, const Color& color) { Initialize(palette, color, color); }
    bool IsOneColor() const;
    void OnSelect();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "PalettePresetButton"; }
};

// The swatch program's two colours on an icon drawn for it (red marks the first, green the second).
void SetSwatchColors(UIImage& image, const Color& first, const Color& second);

}  // namespace pelloria
