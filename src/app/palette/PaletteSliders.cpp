/*
 * Turns three sliders with whole positions from 0 to 100 into a colour and back. User changes only
 * set isDirty, and Update sends the result once per frame, however many slider events came in
 * between. SetColor works the other way: it moves the sliders silently and clears the flag, so
 * nothing is sent.
 */
#include "app/palette/PaletteSliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {

// All three results run from 0 to 1. For (1, 0.5, 0) red is the largest, so the hue is 0.5 * 60 =
// 30 degrees, returned as 0.083; (1, 0, 0.5) gives -30, which wraps to 330.
Hsv PaletteSliders::RGB2HSV(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    if (max <= 0.0f) return {};
    const float d = max - min;
    // Greys have no hue; returning 0 here also avoids dividing by d = 0 below.
    if (d / max == 0.0f) return {0.0f, 0.0f, max};
    float degrees = 0.0f;
    if (r == max) {
        degrees = (g - b) / d;
    } else if (g == max) {
        degrees = (b - r) / d + 2.0f;
    } else {
        degrees = (r - g) / d + 4.0f;
    }
    degrees *= 60.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    return {degrees / 360.0f, d / max, max};
}

Color PaletteSliders::HSV2RGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    // A hue of 1 is the same red as 0, so slider position 100 matches position 0. Otherwise i is
    // the sixth of the colour wheel and f the way through it: a hue of 0.25 gives 1.5, so with
    // full saturation and value case 1 returns (0.5, 1, 0).
    const float hh = h == 1.0f ? 0.0f : h * 6.0f;
    const int i = static_cast<int>(std::floor(hh));
    const float f = hh - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    case 5: return {v, p, q, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

int PaletteSliders::SliderPosition(float fraction) {
    if (!std::isfinite(fraction)) return 0;
    // Rounds down, but the small addition saves fractions that float error left just short:
    // 0.2899999 gives 29 instead of 28, while 0.299 still gives 29.
    return std::clamp(static_cast<int>(std::floor(fraction * 100.0f + 0.001f)), 0, 100);
}

Color PaletteSliders::ColorAt(int hue, int saturation, int value) {
    return HSV2RGB(static_cast<float>(hue) / 100.0f, static_cast<float>(saturation) / 100.0f,
                   static_cast<float>(value) / 100.0f);
}

void PaletteSliders::BindFields(TemplateBinder& b) {
    b.Optional("saturationBackground", saturationBackground);
    b.Field("hueSlider", hueSlider);
    b.Field("saturationSlider", saturationSlider);
    b.Field("valueSlider", valueSlider);
    b.Optional("hueText", hueText);
    b.Optional("saturationText", saturationText);
    b.Optional("valueText", valueText);
}

void PaletteSliders::OnCreated() {
    const auto hook = [this](Slider* slider, Text* text) {
        if (!slider) return;
        slider->minValue = 0.0f;
        slider->maxValue = 100.0f;
        slider->wholeNumbers = true;
        slider->onValueChanged = [this, slider, text](float) { OnSliderValueChanged(slider, text); };
        // onEditStarted is looked up at the press, so the palette may set it after this hook is
        // made.
        slider->onPointerDown = [this] {
            if (onEditStarted) onEditStarted();
        };
    };
    hook(hueSlider, hueText);
    hook(saturationSlider, saturationText);
    hook(valueSlider, valueText);
}

void PaletteSliders::OnSliderValueChanged(Slider* slider, Text* text) {
    if (text) text->SetText(std::to_string(static_cast<int>(slider->Value())));
    isDirty = true;
}

Color PaletteSliders::SliderColor() const {
    const auto at = [](const Slider* s) { return s ? static_cast<int>(std::lround(s->Value())) : 0; };
    return ColorAt(at(hueSlider), at(saturationSlider), at(valueSlider));
}

void PaletteSliders::ShowTexts() {
    const auto show = [](const Slider* s, Text* t) {
        if (s && t) t->SetText(std::to_string(static_cast<int>(std::lround(s->Value()))));
    };
    show(hueSlider, hueText);
    show(saturationSlider, saturationText);
    show(valueSlider, valueText);
}

void PaletteSliders::TintSaturation() {
    if (!saturationBackground || !hueSlider) return;
    const Color c = HSV2RGB(hueSlider->Value() / 100.0f, 1.0f, 1.0f);
    saturationBackground->color = {c.r, c.g, c.b, 1.0f};
}

// The exact colour goes to onShownColorChanged, not the one rounded to slider steps. Clearing
// isDirty also drops a user change that Update hasn't sent yet.
void PaletteSliders::SetColor(const Color& rgb) {
    const Hsv hsv = RGB2HSV(std::clamp(rgb.r, 0.0f, 1.0f), std::clamp(rgb.g, 0.0f, 1.0f), std::clamp(rgb.b, 0.0f, 1.0f));
    if (hueSlider) hueSlider->SetValueWithoutNotify(static_cast<float>(SliderPosition(hsv.h)));
    if (saturationSlider) saturationSlider->SetValueWithoutNotify(static_cast<float>(SliderPosition(hsv.s)));
    if (valueSlider) valueSlider->SetValueWithoutNotify(static_cast<float>(SliderPosition(hsv.v)));
    // The silent setters skip OnSliderValueChanged, so the numbers have to be written here.
    ShowTexts();
    TintSaturation();
    isDirty = false;
    if (onShownColorChanged) onShownColorChanged(rgb);
}

// Unlike SetColor, this counts as an edit: the next Update sends the colour as read back from the
// sliders, rounded to their steps.
void PaletteSliders::ChangeColor(const Color& rgb) {
    SetColor(rgb);
    isDirty = true;
}

void PaletteSliders::Update(float) {
    if (!isDirty) return;
    // Cleared before the callbacks, so a change that one of them makes is kept for the next frame.
    isDirty = false;
    const Color c = SliderColor();
    TintSaturation();
    if (onShownColorChanged) onShownColorChanged(c);
    if (onSliderValueChanged) onSliderValueChanged(c);
}

}  // namespace pelloria
