#pragma once
// The palette's hue, saturation and brightness sliders (whole numbers 0 to 100) and the colour
// maths behind them. A slider moved by the player sends its colour once, on the next frame.
#include <functional>

#include "data/Color.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Slider;
class Text;
class UIImage;

struct Hsv {
    float h = 0.0f, s = 0.0f, v = 0.0f;
};

class PaletteSliders : public Component {
public:
    UIImage* saturationBackground = nullptr;
    Slider* hueSlider = nullptr;
    Slider* saturationSlider = nullptr;
    Slider* valueSlider = nullptr;
    Text* hueText = nullptr;
    Text* saturationText = nullptr;
    Text* valueText = nullptr;
    // The colour the sliders now make, sent on the frame after a slider moved.
    std::function<void(const Color&)> onSliderValueChanged;
    // Every time the shown colour changes, sent or not (the colour name under the sliders).
    std::function<void(const Color&)> onShownColorChanged;
    // A slider was pressed: one edit begins, however long the drag.
    std::function<void()> onEditStarted;

    static Hsv RGB2HSV(float r, float g, float b);
    static Color HSV2RGB(float h, float s, float v);
    // The whole-number slider position (0..100) of a fraction. Floating error of the maths above
    // (0.29 coming back as 0.28999) must not move a position down by one.
    static int SliderPosition(float fraction);
    // The colour the sliders make at these positions.
    static Color ColorAt(int hue, int saturation, int value);

    // Shows the colour without sending it.
    void SetColor(const Color& rgb);
    // Shows the colour and sends the sliders' version of it on the next frame.
    void ChangeColor(const Color& rgb);
    // The colour at the sliders' positions now.
    Color SliderColor() const;
    bool IsDirty() const { return isDirty; }

    void OnCreated() override;
    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "PaletteSliders"; }

private:
    void OnSliderValueChanged(Slider* slider, Text* text);
    void ShowTexts();
    void TintSaturation();
    bool isDirty = false;
};

}  // namespace pelloria
