#pragma once
// What the studio's screens ask of screens in other folders: the shop's purchase question, the store's cookie offer, the dressing room for a
// character and the spin wheel. Each is a typed signal that game/ connects; while nobody answers,
// the studio uses a plain answer of its own.
#include <functional>
#include <string>

#include "data/Color.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class StudioRequests {
public:
    using Action = std::function<void()>;
    using ColorChanged = std::function<void(const Color&)>;

    static Sink<std::string, int, Action> ConfirmPurchase() { return Sink<std::string, int, Action>(ConfirmPurchaseSignal()); }
    static Sink<std::string> NotEnoughCookies() { return Sink<std::string>(NotEnoughCookiesSignal()); }
    // The dressing room on a saved character; `onClosed` when it closes again.
    static Sink<int, Action> EditCharacter() { return Sink<int, Action>(EditCharacterSignal()); }
    static Sink<> OfferSpinWheel() { return Sink<>(OfferSpinWheelSignal()); }

    // One colour chosen in the frame's palette (its tab shows `icon`): `current` is read when it
    // opens, `onChanged` hears every change; `owner` tells whose colour the open palette edits.
    // Without the palette the next of the preset colours is given at once.
    static void RequestPalette(const std::string& icon, const void* owner, std::function<Color()> current,
                               ColorChanged onChanged);
    // Without the shop the plain yes/no box asks.
    static void RequestConfirmPurchase(const std::string& message, int price, Action onConfirm);
    static void RequestNotEnoughCookies(const std::string& message);
    static bool RequestEditCharacter(int slotId, Action onClosed);
    static bool RequestSpinWheelOffer();

private:
    static Signal<std::string, int, Action>& ConfirmPurchaseSignal();
    static Signal<std::string>& NotEnoughCookiesSignal();
    static Signal<int, Action>& EditCharacterSignal();
    static Signal<>& OfferSpinWheelSignal();
};

}  // namespace pelloria
