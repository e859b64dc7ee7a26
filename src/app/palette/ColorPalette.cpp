/*
 * Runs one colour request at a time on a panel that slides in and out. OpenFor ends the request
 * before it, stores the new one, fills the matching grid and the sliders, and starts the slide.
 * After that, presets and sliders pass their colours through the stored request's callbacks, and
 * EndRequest clears it on closing or takeover. The open state and the request end at different
 * times: Close drops the request at once, but the popup counts as open until the slide out is
 * done.
 */
#include "app/palette/ColorPalette.h"

#include "app/UIButton.h"
#include "app/palette/ColorNames.h"
#include "app/palette/PaletteSliders.h"
#include "app/palette/PresetGrids.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"

namespace pelloria {

// The hair callbacks, follow, onEditStarted, onOpened and onClosed stay empty; the panel tests
// each callback before calling it, so a request may leave out what it doesn't need.
PaletteRequest PaletteRequest::ForOneColor(std::string icon, std::function<Color()> current,
                                           std::function<void(const Color&)> onChange, const void* owner) {
    PaletteRequest r;
    r.grid = Grid::OneColor;
    r.icon = std::move(icon);
    r.current = std::move(current);
    r.onChange = std::move(onChange);
    r.owner = owner;
    return r;
}

void ColorPalette::BindFields(TemplateBinder& b) {
    b.Field("multiColor", multiColor);
    b.Field("sliders", sliders);
    b.Field("uniColor", uniColor);
    b.Field("closeButton", closeButton);
    b.Field("rectTransform", rectTransform);
    b.Optional("colorNameText", colorNameText);
    b.Optional("swatchNow", swatchNow);
}

void ColorPalette::OnCreated() {
    Popup<ColorPalette>::OnCreated();
    if (sliders) {
        // The sliders report in two ways: onSliderValueChanged carries the user's edits on to the
        // request, while onShownColorChanged also fires for colours set by code and only refreshes
        // the name and swatch.
        sliders->onSliderValueChanged = [this](const Color& c) { OnChangedSlider(c); };
        sliders->onShownColorChanged = [this](const Color& c) { ShowColorName(c); };
        sliders->onEditStarted = [this] { EditStarted(); };
    }
    if (closeButton) closeButton->onPointerClick = [this] { Close(true); };
    if (rectTransform) rectTransform->anchoredPosition.x = ClosedX();
}

// The follow listener holds this panel's pointer, so its subscription must not outlive the panel.
// The owner's onClosed isn't called here.
void ColorPalette::OnDestroyed() { followed_ = Subscription(); }

// The safe area is in screen pixels and the panel in canvas units, so the margin is scaled over.
// On a 2400 px wide screen whose safe area ends at 2280, 120 px are unsafe; on a canvas 2000 wide
// that is 100 units, and a panel 400 wide closes at x = 500.
float ColorPalette::ClosedX() const {
    const float width = rectTransform ? rectTransform->Size().x : 0.0f;
    const Element* canvas = rectTransform ? rectTransform->Parent() : nullptr;
    auto& app = Application::Instance();
    const float screenWidth = static_cast<float>(app.ScreenSize().x);
    float margin = 0.0f;
    if (canvas && screenWidth > 0.0f) {
        const glm::vec4 safe = app.SafeArea();
        const float unsafeRight = screenWidth - (safe.x + safe.z);
        if (unsafeRight > 0.0f && safe.z > 0.0f) margin = unsafeRight / screenWidth * canvas->Size().x;
    }
    return margin + width;
}

void ColorPalette::OpenFor(PaletteRequest request) {
    // Read before Popup::Open below changes it; it decides whether the panel starts from the
    // closed position.
    const bool wasOpen = IsOpened();
    // The same owner asking again (another tab of the editor) is still being served: only another
    // owner's request is told that it ended.
    const bool sameOwner = request_ && request_->owner == request.owner;
    EndRequest(!sameOwner);
    request_ = std::move(request);
    PaletteRequest& r = *request_;
    if (!wasOpen) Popup<ColorPalette>::Open();
    // Above whatever popup is open now (the editor, the studio).
    GetElement().SetAsLastSibling();

    const bool hair = r.grid == PaletteRequest::Grid::Hair;
    if (multiColor) multiColor->GetElement().SetActive(hair);
    if (uniColor) uniColor->GetElement().SetActive(!hair);
    if (hair) {
        if (multiColor) multiColor->Initialize(this);
    } else {
        if (uniColor) uniColor->Initialize(this, r.icon, r.grid == PaletteRequest::Grid::Skin);
        if (sliders && r.current) sliders->SetColor(r.current());
    }
    // SetColor moves the sliders without marking an edit, so a colour that came from outside isn't
    // sent back to where it came from.
    if (r.follow) {
        followed_ = r.follow([this](const Color& c) {
            if (sliders) sliders->SetColor(c);
        });
    }
    if (!rectTransform) return;
    if (auto t = slide_.lock()) t->Kill();
    Element* panel = rectTransform;
    // A panel that is still open, even one halfway through sliding out, slides on from where it
    // stands instead of jumping to the edge first.
    if (!wasOpen) panel->anchoredPosition.x = ClosedX();
    auto tween = Tween::To<float>([panel] { return panel->anchoredPosition.x; }, [panel](float x) { panel->anchoredPosition.x = x; },
                     0.0f, kSlideSeconds);
    slide_ = tween;
    tween->SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetLink(LifeToken())
        .OnComplete([this, owner = r.owner] {
            // The request may have ended or changed hands by the time the slide is done, so the
            // owner is compared again before it is told.
            if (request_ && request_->owner == owner && request_->onOpened) request_->onOpened();
        });
}

void ColorPalette::EndRequest(bool tellOwner) {
    followed_ = Subscription();
    if (!request_) return;
    // The callback is moved out and the request cleared before the call, so an owner that closes
    // the panel or opens it anew from onClosed finds no old request and isn't told twice.
    auto onClosed = std::move(request_->onClosed);
    request_.reset();
    if (tellOwner && onClosed) onClosed();
}

void ColorPalette::Close(bool isSmooth) {
    if (!IsOpened()) return;
    if (auto t = slide_.lock()) t->Kill();
    // ClosedX is worked out again at the end, so the panel lands right even if the screen changed
    // during the slide.
    const auto finish = [this] {
        if (rectTransform) rectTransform->anchoredPosition.x = ClosedX();
        Popup<ColorPalette>::Close();
    };
    // The owner hears of the closing before the slide starts. From here on the request is gone, so
    // slider changes made while the panel slides out reach nobody.
    EndRequest(true);
    if (!isSmooth || !rectTransform) {
        finish();
        return;
    }
    Element* panel = rectTransform;
    auto tween = Tween::To<float>([panel] { return panel->anchoredPosition.x; }, [panel](float x) { panel->anchoredPosition.x = x; },
                     ClosedX(), kSlideSeconds);
    slide_ = tween;
    tween->SetEase(Ease::InQuad)
        .SetUpdate(true)
        .SetLink(LifeToken())
        .OnComplete(finish);
}

void ColorPalette::EditStarted() {
    if (request_ && request_->onEditStarted) request_->onEditStarted();
}

// A hair preset whose two colours are equal arrives here as well, because PalettePresetButton
// picks the overload by its colours; it then changes only the selected part. EditStarted comes
// first so that the owner can note the state before the change.
void ColorPalette::OnSelectedColor(const Color& color) {
    EditStarted();
    // A preset is applied exactly as it is; the sliders only show where it lies, so the rounded
    // slider colour never replaces it on the next frame.
    if (sliders) sliders->SetColor(color);
    if (request_ && request_->grid == PaletteRequest::Grid::Hair) {
        if (request_->onChangePart) request_->onChangePart(selectedPart, color);
        return;
    }
    if (request_ && request_->onChange) request_->onChange(color);
}

void ColorPalette::OnSelectedColor(const Color& colorA, const Color& colorB) {
    EditStarted();
    if (sliders) sliders->SetColor(selectedPart == PalettePart::A ? colorA : colorB);
    if (request_ && request_->onChangeBoth) request_->onChangeBoth(colorA, colorB);
}

// The part is remembered even with no request open. Moving the sliders to the other part's colour
// is silent, so switching between A and B is not an edit.
void ColorPalette::SelectPart(PalettePart part) {
    selectedPart = part;
    if (!sliders || !request_) return;
    if (part == PalettePart::A && request_->current) sliders->SetColor(request_->current());
    if (part == PalettePart::B && request_->currentB) sliders->SetColor(request_->currentB());
}

// EditStarted isn't called here: the press on the slider did that already, so a whole drag stays
// one undoable edit.
void ColorPalette::OnChangedSlider(const Color& color) {
    if (!request_) return;
    if (request_->grid == PaletteRequest::Grid::Hair) {
        if (request_->onChangePart) request_->onChangePart(selectedPart, color);
    } else if (request_->onChange) {
        request_->onChange(color);
    }
}

// ShowColorName overwrites shownColor_, so the sliders' colour is put back afterwards for
// EndPreview to return to. If the sliders get a new colour during the hold, EndPreview shows that
// one.
void ColorPalette::PreviewColorName(const Color& color) {
    const Color shown = shownColor_;
    ShowColorName(color);
    shownColor_ = shown;
}

void ColorPalette::EndPreview() { ShowColorName(shownColor_); }

void ColorPalette::ShowColorName(const Color& color) {
    shownColor_ = color;
    if (swatchNow) swatchNow->color = {color.r, color.g, color.b, 1.0f};
    if (colorNameText) colorNameText->SetText(ColorNames::Name(color));
}

}  // namespace pelloria
