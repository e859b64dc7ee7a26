#pragma once
// The three balances on the menus; a tap leads to the store (or, in a developer build, grants
// currency).
#include <functional>

#include "data/Enums.h"
#include "platform/reactive/Subscription.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Text;
class UIButton;

class Wallet : public Component {
public:
    Text* cloverText = nullptr;
    Text* cookieText = nullptr;
    Text* dyeingPotionText = nullptr;
    UIButton* cloverButton = nullptr;
    UIButton* cookieButton = nullptr;
    UIButton* dyeingPotionButton = nullptr;

    // Shows a currency reward (installed by the reward popups).
    static inline std::function<void(MoneyType, int)> showReward;

    void OnCreated() override;
    void OnDestroy() override;
    // The save store comes up after the menus are built: bind as soon as it is there.
    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Wallet"; }

private:
    void Bind();
    void OpenStore();
    void Grant(MoneyType type, int amount);
    Subscription clover_, cookie_, potion_;
    bool bound_ = false;
};

}  // namespace pelloria
