#include "app/BackKey.h"

#include "app/Popup.h"
#include "app/UIButton.h"
#include "platform/services/ServiceOverlay.h"

namespace pelloria {

bool BackKey::Press() {
    // An advertisement, purchase or picture picker on top takes the key first.
    if (ServiceOverlay::Back()) return true;
    PopupManager* pm = PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
    IPopup* p = pm ? pm->FrontmostOpen() : nullptr;
    if (!p) return false;
    Element& e = p->AsComponent().GetElement();
    for (const char* name : {"closeButton", "backButton", "noButton", "confirmButton", "rejectButton"}) {
        if (Element* b = e.FindDescendant(name, false)) {
            if (auto* button = b->Find<UIButton>(); button && button->IsEnable() && button->onPointerClick) {
                auto action = button->onPointerClick;
                action();
                return true;
            }
        }
    }
    // A popup that is itself one tap-to-close surface (the credits) closes as a tap would.
    if (auto* button = e.Find<UIButton>(); button && button->IsEnable() && button->onPointerClick) {
        auto action = button->onPointerClick;
        action();
        return true;
    }
    return false;
}

}  // namespace pelloria
