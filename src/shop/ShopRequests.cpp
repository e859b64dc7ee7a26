/*
 * One function-local signal joins listeners and requests; it is built on first use, so either side
 * may come first.
 */
#include "shop/ShopRequests.h"

#include "app/ScreenSignal.h"

namespace pelloria {

Signal<>& ShopRequests::SpinWheelSignal() {
    static Signal<> s;
    return s;
}

bool ShopRequests::RequestSpinWheelOnExit() {
    return PublishToScreen(SpinWheelSignal(), "Spin wheel offer on leaving the boutique", "SpinWheelMenu");
}

}  // namespace pelloria
