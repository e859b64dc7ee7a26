#pragma once
// What the shop asks of screens that live elsewhere: the spin wheel's offer when the boutique
// closes. While nobody answers the request is logged and the shop carries on.
#include "platform/reactive/Signal.h"

namespace pelloria {

class ShopRequests {
public:
    // The boutique closed: the spin wheel may offer itself (reason: leaving the boutique).
    static Sink<> OfferSpinWheelOnExit() { return Sink<>(SpinWheelSignal()); }
    static bool RequestSpinWheelOnExit();

private:
    static Signal<>& SpinWheelSignal();
};

}  // namespace pelloria
