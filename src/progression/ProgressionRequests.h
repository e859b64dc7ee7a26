#pragma once
// What the daily screens (missions, attendance, the spin wheel, the options) ask of screens that
// live in other folders: the places a mission's shortcut leads to, the shop's reward popup for a
// currency and its free boutique draw. Each request is a typed signal that game/ connects; while
// nobody answers, the request is named in the log and the few with a plain answer use it.
#include <functional>
#include <string_view>

#include "data/Enums.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class ProgressionRequests {
public:
    using Action = std::function<void()>;
    // Where a mission's shortcut leads.
    enum class Place {
        CharacterSlots,        // the character slot list
        NewCharacterDyeing,    // the editor on a new character, a part with extra copies chosen
        NewCharacterShopping,  // the editor on a new character, on the outer category
        Boutique,
        FreeCookies,           // the free-cookie offer of the store
        BackgroundSlots,
        Share,                 // the screenshot popup, sharing at once
        StoryMap,
    };

    // The screen that answers a place, for the log while it is missing.
    static std::string_view ScreenOf(Place place);
    static Sink<Place> OpenPlace() { return Sink<Place>(OpenPlaceSignal()); }
    // The reward popup of a currency already credited; the action runs when it closes.
    static Sink<MoneyType, int, Action> ShowCurrencyReward() {
        return Sink<MoneyType, int, Action>(CurrencyRewardSignal());
    }
    // The boutique, with one free draw.
    static Sink<> FreeBoutiqueDraw() { return Sink<>(FreeDrawSignal()); }

    // The asking side. Each returns whether somebody answered.
    static bool RequestPlace(Place place);
    // Without the shop's popup a plain notice names the amount; the action runs when it closes.
    static void RequestCurrencyReward(MoneyType type, int amount, Action onClosed);
    static bool RequestFreeBoutiqueDraw();

private:
    static Signal<Place>& OpenPlaceSignal();
    static Signal<MoneyType, int, Action>& CurrencyRewardSignal();
    static Signal<>& FreeDrawSignal();
};

}  // namespace pelloria
