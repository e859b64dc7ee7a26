/*
 * Fills the palette's preset buttons from the ColorPreset tables, either as a grid of single
 * colours or as a grid of two-colour hair presets with a part switch. Both grids take their
 * buttons from one shared helper, which reuses what was made before and instantiates the rest from
 * a template under the grid's root. The template binder fills the element fields first, and the
 * owning ColorPalette then calls Initialize and is handed on to the buttons. The hair grid also
 * reports its chosen part to that palette through SelectPart.
 */
#include "app/palette/PresetGrids.h"

#include "app/UIButton.h"
#include "app/palette/ColorPalette.h"
#include "app/palette/PalettePresetButton.h"
#include "character/ColorPreset.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"

namespace pelloria {

namespace {
// The n-th preset reuses the n-th button made earlier, or makes one.
PalettePresetButton* ButtonAt(std::vector<PalettePresetButton*>& buttons, std::size_t i, Element* root) {
    // With 3 buttons made and i = 3, one more is created and named "preset3". Null comes back when
    // there is no root or the template holds no PalettePresetButton, so callers test the result.
    while (buttons.size() <= i) {
        Element* e = root ? Templates::Instance().Instantiate("PalettePresetButton", root) : nullptr;
        PalettePresetButton* b = e ? e->Find<PalettePresetButton>() : nullptr;
        if (!b) return nullptr;
        e->SetName("preset" + std::to_string(buttons.size()));
        buttons.push_back(b);
    }
    // A reused button may have been hidden when the grid last showed a shorter list.
    buttons[i]->GetElement().SetActive(true);
    return buttons[i];
}
}  // namespace

void UniColorPalette::BindFields(TemplateBinder& b) {
    b.Optional("partsIcon", partsIcon);
    b.Field("presetButtonRoot", presetButtonRoot);
}

void UniColorPalette::Initialize(ColorPalette* palette, const std::string& iconSprite, bool isSkin) {
    colorPalette = palette;
    std::vector<Color> colors;
    if (isSkin) {
        colors.assign(ColorPreset::SkinColorPalette.begin(), ColorPreset::SkinColorPalette.end());
    } else {
        // The B colours go first: with 7 of them, the first A colour lands on button 7.
        colors.assign(ColorPreset::MultiColorPaletteB.begin(), ColorPreset::MultiColorPaletteB.end());
        colors.insert(colors.end(), ColorPreset::MultiColorPaletteA.begin(), ColorPreset::MultiColorPaletteA.end());
    }
    std::size_t i = 0;
    for (; i < colors.size(); ++i)
        if (PalettePresetButton* b = ButtonAt(buttons, i, presetButtonRoot)) b->Initialize(palette, colors[i]);
    // Buttons beyond the list are hidden and kept, ready for a longer list later.
    for (std::size_t j = i; j < buttons.size(); ++j) buttons[j]->GetElement().SetActive(false);
    if (partsIcon) {
        if (const Sprite* s = SpriteLibrary::Find(iconSprite)) partsIcon->SetSprite(s);
    }
}

void MultiColorPalette::BindFields(TemplateBinder& b) {
    b.Optional("aPartSelected", aPartSelected);
    b.Optional("bPartSelected", bPartSelected);
    b.Optional("aPartIcon", aPartIcon);
    b.Optional("bPartIcon", bPartIcon);
    b.Field("presetButtonRoot", presetButtonRoot);
    b.Field("aPartButton", aPartButton);
    b.Field("bPartButton", bPartButton);
}

void MultiColorPalette::OnCreated() {
    // The switch's icons show which half of the hair the sliders colour.
    const Color marked{0.0f, 0.94f, 1.0f, 1.0f};
    const Color white{};
    if (aPartIcon) SetSwatchColors(*aPartIcon, marked, white);
    if (bPartIcon) SetSwatchColors(*bPartIcon, white, marked);
    if (aPartButton) aPartButton->onPointerClick = [this] { OnClickedPart(PalettePart::A); };
    if (bPartButton) bPartButton->onPointerClick = [this] { OnClickedPart(PalettePart::B); };
}

void MultiColorPalette::Initialize(ColorPalette* palette) {
    colorPalette = palette;
    // The two-colour presets never change, so the buttons are filled once and later openings skip
    // this.
    if (!isInitialized) {
        const auto& a = ColorPreset::MultiColorPaletteA;
        const auto& b = ColorPreset::MultiColorPaletteB;
        // Where B has run out, the A colour is passed for both halves: with 7 B colours, preset 7
        // is a[7] twice.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (PalettePresetButton* button = ButtonAt(buttons, i, presetButtonRoot))
                button->Initialize(palette, a[i], i < b.size() ? b[i] : a[i]);
        isInitialized = true;
    }
    // The buttons outlive one opening, so each must be pointed at the palette of this one.
    for (PalettePresetButton* button : buttons) button->colorPalette = palette;
    // Needs colorPalette set above, because the choice is passed on to it.
    OnClickedPart(PalettePart::A);
}

void MultiColorPalette::OnClickedPart(PalettePart part) {
    if (aPartSelected) aPartSelected->SetActive(part == PalettePart::A);
    if (bPartSelected) bPartSelected->SetActive(part == PalettePart::B);
    if (colorPalette) colorPalette->SelectPart(part);
}

}  // namespace pelloria
