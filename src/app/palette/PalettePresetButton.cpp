/*
 * Paints a preset's swatch and passes presses on to the palette: holding it previews the colour's
 * name, clicking it applies the preset. One-colour and two-colour presets share the same two
 * fields, and whether these are equal decides which OnSelectedColor is called.
 */
#include "app/palette/PalettePresetButton.h"

#include "app/UIButton.h"
#include "app/palette/ColorPalette.h"
#include "platform/render/Material.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"

namespace pelloria {

namespace {
glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void SetSwatchColors(UIImage& image, const Color& first, const Color& second) {
    // The material is made on first use and kept, so painting the swatch again only changes its
    // two colours.
    if (!image.material) image.material = Material::Create("Pelloria/ColorVariationButton");
    if (!image.material) return;
    image.material->SetColor("_Color1", Vec(first));
    image.material->SetColor("_Color2", Vec(second));
}

void PalettePresetButton::BindFields(TemplateBinder& b) { b.Field("colorIcon", colorIcon); }

// The handlers read colorPalette when they run, so they can be set up before Initialize; until
// then a press does nothing.
void PalettePresetButton::OnCreated() {
    if (auto* button = GetElement().Find<UIButton>()) {
        button->onPointerClick = [this] { OnSelect(); };
        // Held, a preset names its colour under the sliders before it is chosen.
        button->onPointerDown = [this] {
            if (colorPalette) colorPalette->PreviewColorName(colorA);
        };
        button->onPointerUp = [this] {
            if (colorPalette) colorPalette->EndPreview();
        };
    }
}

void PalettePresetButton::Initialize(ColorPalette* palette, const Color& a, const Color& b) {
    colorPalette = palette;
    colorA = a;
    colorB = b;
    if (colorIcon) SetSwatchColors(*colorIcon, a, b);
}

// Compares the squared distance, alpha included, so the limit is a distance of 0.00001. A single
// 8-bit step in one channel, 1/255, squares to about 0.000015 and already makes two colours.
bool PalettePresetButton::IsOneColor() const {
    const float d = (colorA.r - colorB.r) * (colorA.r - colorB.r) + (colorA.g - colorB.g) * (colorA.g - colorB.g) +
                    (colorA.b - colorB.b) * (colorA.b - colorB.b) + (colorA.a - colorB.a) * (colorA.a - colorB.a);
    return d < 1e-10f;
}

void PalettePresetButton::OnSelect() {
    if (!colorPalette) return;
    if (IsOneColor()) {
        colorPalette->OnSelectedColor(colorA);
    } else {
        colorPalette->OnSelectedColor(colorA, colorB);
    }
}

}  // namespace pelloria
