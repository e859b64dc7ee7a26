/*
 * Carries the studio's requests to other screens over typed signals. A request publishes on its
 * signal through PublishToScreen, and a true result ends it there. On false, the purchase and
 * cookie requests fall back on a message box, while the others hand the false back to their
 * caller. The palette uses no signal: it is called directly.
 */
#include "studio/StudioRequests.h"

#include <algorithm>

#include "app/MessageBox.h"
#include "app/ScreenSignal.h"
#include "app/palette/ColorPalette.h"
#include "character/ColorPreset.h"
#include "platform/i18n/Localization.h"

namespace pelloria {

// A function-local static is built on the first call, so receivers may connect at any time, even
// during static initialisation, and reach the same signal the request publishes on.
Signal<std::string, int, StudioRequests::Action>& StudioRequests::ConfirmPurchaseSignal() {
    static Signal<std::string, int, Action> s;
    return s;
}
Signal<std::string>& StudioRequests::NotEnoughCookiesSignal() {
    static Signal<std::string> s;
    return s;
}
Signal<int, StudioRequests::Action>& StudioRequests::EditCharacterSignal() {
    static Signal<int, Action> s;
    return s;
}
Signal<>& StudioRequests::OfferSpinWheelSignal() {
    static Signal<> s;
    return s;
}
Signal<const Sprite*, StudioRequests::CharacterRecord, StudioRequests::NameChanged>& StudioRequests::OpenProfileSignal() {
    static Signal<const Sprite*, CharacterRecord, NameChanged> s;
    return s;
}

void StudioRequests::RequestPalette(const std::string& icon, const void* owner, std::function<Color()> current,
                                    ColorChanged onChanged) {
    if (ColorPalette* palette = ColorPalette::Instance()) {
        palette->OpenFor(PaletteRequest::ForOneColor(icon, std::move(current), std::move(onChanged), owner));
        return;
    }
    // An empty `current` counts as a default Color.
    const Color now = current ? current() : Color{};
    // The preset colours in turn: the button still changes the colour.
    const auto& presets = ColorPreset::MultiColorPaletteA;
    auto it = std::find(presets.begin(), presets.end(), now);
    // A colour that is not a preset starts at index 0, and the last one wraps round: with 5
    // presets, index 4 gives (4 + 1) % 5 = 0.
    const std::size_t next = it == presets.end() ? 0 : (static_cast<std::size_t>(it - presets.begin()) + 1) % presets.size();
    if (onChanged) onChanged(presets[next]);
}

void StudioRequests::RequestConfirmPurchase(const std::string& message, int price, Action onConfirm) {
    // `onConfirm` is passed without a move, because the box below still needs it when nobody
    // answers.
    if (PublishToScreen(ConfirmPurchaseSignal(), "Studio: confirming a purchase", "GachaConfirm", message, price, onConfirm))
        return;
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance()) {
        // The token is set before Tr() looks up the price line. Without a box nothing is asked and
        // `onConfirm` is not called.
        Localization::Instance().SetToken("SalePrice", std::to_string(price));
        box->Open(message + "\n" + Tr("CharacterEditor/PriceLine"), std::move(onConfirm), nullptr);
    }
}

void StudioRequests::RequestNotEnoughCookies(const std::string& message) {
    if (PublishToScreen(NotEnoughCookiesSignal(), "Studio: too few cookies", "MessageBoxWithStore", message)) return;
    if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), message);
}

// On false there is no substitute screen, and `onClosed` is not called from here.
bool StudioRequests::RequestEditCharacter(int slotId, Action onClosed) {
    return PublishToScreen(EditCharacterSignal(), "Studio: dressing a character", "CharacterEditor", slotId, onClosed);
}

bool StudioRequests::RequestSpinWheelOffer() {
    return PublishToScreen(OfferSpinWheelSignal(), "Studio: offering the spin wheel", "SpinWheelMenu");
}

// `picture` is a bare pointer, so its sprite must outlive the receiver's use of it; `record`
// shares ownership.
bool StudioRequests::RequestProfile(const Sprite* picture, CharacterRecord record, NameChanged onClosed) {
    return PublishToScreen(OpenProfileSignal(), "Studio: a character's profile", "CharacterProfilePopup", picture, record,
                           onClosed);
}

}  // namespace pelloria
