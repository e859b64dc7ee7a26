#pragma once
// What the studio's screens ask of screens in other folders: the shop's purchase question, the store's cookie offer, the dressing room for a
// character, a character's profile and the spin wheel. Each is a typed signal that game/ connects; while nobody answers,
// the studio uses a plain answer of its own.
#include <functional>
#include <memory>
#include <string>

#include "data/Color.h"
#include "platform/reactive/Signal.h"
#include "save/SaveData.h"

namespace pelloria {

struct Sprite;

class StudioRequests {
public:
    using Action = std::function<void()>;
    using ColorChanged = std::function<void(const Color&)>;

    static Sink<std::string, int, Action> ConfirmPurchase() { return Sink<std::string, int, Action>(ConfirmPurchaseSignal()); }
    static Sink<std::string> NotEnoughCookies() { return Sink<std::string>(NotEnoughCookiesSignal()); }
    // The dressing room on a saved character; `onClosed` when it closes again.
    static Sink<int, Action> EditCharacter() { return Sink<int, Action>(EditCharacterSignal()); }
    static Sink<> OfferSpinWheel() { return Sink<>(OfferSpinWheelSignal()); }
    // A saved character's profile (its name and description) with its card's picture; `onClosed`
    // hears the name it was left with.
    using NameChanged = std::function<void(const std::string&)>;
    using CharacterRecord = std::shared_ptr<const SaveData::Character>;
    static Sink<const Sprite*, CharacterRecord, NameChanged> OpenProfile() {
        return Sink<const Sprite*, CharacterRecord, NameChanged>(OpenProfileSignal());
    }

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
    // Without the profile screen the cards show no profile button.
    static bool CanOpenProfile() { return OpenProfile().ReceiverCount() > 0; }
    static bool RequestProfile(const Sprite* picture, CharacterRecord record, NameChanged onClosed);

private:
    static Signal<std::string, int, Action>& ConfirmPurchaseSignal();
    static Signal<std::string>& NotEnoughCookiesSignal();
    static Signal<int, Action>& EditCharacterSignal();
    static Signal<>& OfferSpinWheelSignal();
    static Signal<const Sprite*, CharacterRecord, NameChanged>& OpenProfileSignal();
};

}  // namespace pelloria
