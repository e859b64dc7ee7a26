/*
 * Rolls the credits upward while the popup is open, starts them over at the end, and signals the
 * options on closing.
 */
#include "app/Credit.h"

#include "app/ScreenSignal.h"
#include "app/UIButton.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"

namespace pelloria {

Signal<>& Credit::ClosedSignal() {
    static Signal<> s;
    return s;
}

void Credit::InitializeSelf() {
    if (auto* b = GetElement().Find<UIButton>()) b->onPointerClick = [this] { Close(); };
}

void Credit::BindFields(TemplateBinder& b) {
    b.Optional("creditWindow", creditWindow);
    b.Optional("creditBody", creditBody);
}

void Credit::OnOpened() {
    // The roll starts with the first line just inside the window's lower edge.
    if (creditBody && creditWindow) creditBody->anchoredPosition.y = -creditWindow->Size().y + 60.0f;
}

void Credit::Update(float dt) {
    if (!IsOpened() || !creditBody || !creditWindow) return;
    creditBody->anchoredPosition.y += kRollSpeed * dt;
    // Once the body has risen past its own height it restarts a full window height down, 60 lower
    // than on opening: in a window 400 high, at -400 rather than -340.
    if (creditBody->anchoredPosition.y > creditBody->Size().y) creditBody->anchoredPosition.y = -creditWindow->Size().y;
}

void Credit::OnClosed() { PublishToScreen(ClosedSignal(), "Credit: returning to the options", "Option"); }

}  // namespace pelloria
