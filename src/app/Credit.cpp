/*
 * Turns a tap on the root element's button into a close, then publishes that closing on one signal
 * shared by every instance.
 */
#include "app/Credit.h"

#include "app/ScreenSignal.h"
#include "app/UIButton.h"

namespace pelloria {

Signal<>& Credit::ClosedSignal() {
    static Signal<> s;
    return s;
}

void Credit::InitializeSelf() {
    // Without a UIButton on the root element itself, no tap handler is set.
    if (auto* b = GetElement().Find<UIButton>()) b->onPointerClick = [this] { Close(); };
}

void Credit::OnClosed() { PublishToScreen(ClosedSignal(), "Credit: returning to the options", "Option"); }

}  // namespace pelloria
