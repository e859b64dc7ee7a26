#pragma once
// The colour palette: a side panel that slides in from the right with a grid of presets and the
// three sliders. Whoever opens it says what is coloured in a PaletteRequest (the editor's skin,
// brows, moustache and hair, the studio's letters and text boxes); the panel hands each new colour
// back to the request's callbacks and tells its owner when it closes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Popup.h"
#include "data/Color.h"
#include "data/Enums.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class Element;
class MultiColorPalette;
class PaletteSliders;
class Text;
class Tween;
class UIButton;
class UIImage;
class UniColorPalette;

struct PaletteRequest {
    enum class Grid {
        OneColor,  // the 28 one-colour presets
        Skin,      // the 28 skin presets
        Hair,      // the 21 two-colour hair presets with the A/B switch
    };
    Grid grid = Grid::OneColor;
    // Sprite naming what is coloured, shown above a one-colour grid ("tabicon_02").
    std::string icon;
    // The colour now (hair: part A), and for hair part B.
    std::function<Color()> current;
    std::function<Color()> currentB;
    // A one-colour preset or the sliders: the new colour.
    std::function<void(const Color&)> onChange;
    // Hair: a preset gives both parts; the sliders give the part they edit.
    std::function<void(const Color&, const Color&)> onChangeBoth;
    std::function<void(PalettePart, const Color&)> onChangePart;
    // Before a preset is applied and when a slider is pressed: one undoable edit each.
    std::function<void()> onEditStarted;
    // The panel has slid in; it has closed (also when another request took it over).
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    // Changes made elsewhere while open are shown on the sliders without being sent back: given a
    // listener, subscribe it to the colour and return the subscription (ended when the panel closes).
    std::function<Subscription(std::function<void(const Color&)>)> follow;
    // Who asked; IsOpenFor tells owners apart.
    const void* owner = nullptr;

    // One colour with a change callback, as the studio's letters and text boxes use it.
    static PaletteRequest ForOneColor(std::string icon, std::function<Color()> current,
                                      std::function<void(const Color&)> onChange, const void* owner);
};

class ColorPalette : public Popup<ColorPalette> {
public:
    MultiColorPalette* multiColor = nullptr;
    PaletteSliders* sliders = nullptr;
    UniColorPalette* uniColor = nullptr;
    UIButton* closeButton = nullptr;
    Element* rectTransform = nullptr;  // the sliding panel
    Text* colorNameText = nullptr;     // the colour on the sliders, written out
    UIImage* swatchNow = nullptr;      // and shown
    PalettePart selectedPart = PalettePart::A;

    static constexpr float kSlideSeconds = 0.2f;

    // Opens the panel for this request (ending any other request it was open for).
    void OpenFor(PaletteRequest request);
    void Close(bool isSmooth);
    void Close() override { Close(true); }
    bool IsOpenFor(const void* owner) const { return IsOpened() && request_ && request_->owner == owner; }
    const PaletteRequest* Request() const { return request_ ? &*request_ : nullptr; }

    // From the presets and the A/B switch.
    void OnSelectedColor(const Color& color);
    void OnSelectedColor(const Color& colorA, const Color& colorB);
    void SelectPart(PalettePart part);
    // A held preset's name shown for a moment, then the sliders' colour again.
    void PreviewColorName(const Color& color);
    void EndPreview();

    // The panel's closed X: just past the right edge of the screen, beyond any unsafe margin.
    float ClosedX() const;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ColorPalette"; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnChangedSlider(const Color& color);
    void EditStarted();
    void ShowColorName(const Color& color);
    Color shownColor_;
    void EndRequest(bool tellOwner);
    std::optional<PaletteRequest> request_;
    Subscription followed_;
    std::weak_ptr<Tween> slide_;
};

}  // namespace pelloria
