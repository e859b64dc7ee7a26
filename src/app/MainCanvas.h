#pragma once
// The main menu layer of the main scene. Screens that add to the menu follow its refreshes.
#include <string>

#include "platform/reactive/Signal.h"
#include "platform/scene/Component.h"

namespace pelloria {

class MainCanvas : public Component {
public:
    // Brings every part of the menu up to date (new marks, balances).
    void Refresh();
    // Told after every refresh, with the menu that refreshed.
    static Sink<MainCanvas*> Refreshed() { return Sink<MainCanvas*>(RefreshedSignal()); }
    int RefreshCount() const { return refreshCount_; }
    std::string TypeName() const override { return "MainCanvas"; }

private:
    static Signal<MainCanvas*>& RefreshedSignal();
    int refreshCount_ = 0;
};

}  // namespace pelloria
