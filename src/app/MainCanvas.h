#pragma once
// The main menu layer of the main scene. Screens that add to the menu hook into Refresh.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace pelloria {

class MainCanvas : public Component {
public:
    // Brings every part of the menu up to date (new marks, balances).
    void Refresh();
    static inline std::vector<std::function<void(MainCanvas&)>> onRefresh;
    int RefreshCount() const { return refreshCount_; }
    std::string TypeName() const override { return "MainCanvas"; }

private:
    int refreshCount_ = 0;
};

}  // namespace pelloria
