#pragma once
// The three balances on the menus; a tap leads to the store (or, in a developer build, grants
// currency).

#include <string>

#include "data/Enums.h"
#include "platform/reactive/Signal.h"
#include "platform/reactive/Subscription.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Text;
class UIButton;

// How the wallet writes a balance, the same in every language. Exact: from five digits on, grouped
// by thousands ("1000", "12,345", "2,147,483,647"). Compact: three significant digits and K, M or B ("2.14B", "12.3K", "999K"),
// cut rather than rounded, so a player never reads more than they hold.
std::string GroupedAmount(int value);
std::string CompactAmount(int value);
// The exact form when `text` holds it on one line at no less than its smallest size, else the
// compact form (which any balance fits).
std::string WalletAmountText(const Text& text, int value);

class Wallet : public Component {
public:
    Text* cloverText = nullptr;
    Text* cookieText = nullptr;
    Text* dyeingPotionText = nullptr;
    UIButton* cloverButton = nullptr;
    UIButton* cookieButton = nullptr;
    UIButton* dyeingPotionButton = nullptr;

    // A balance was tapped: the currency store opens.
    static Sink<> StoreRequested() { return Sink<>(StoreSignal()); }
    // The developer wallet granted currency: the reward popup shows it.
    static Sink<MoneyType, int> CurrencyGranted() { return Sink<MoneyType, int>(GrantSignal()); }

    void OnCreated() override;
    void OnDestroy() override;
    // The save store comes up after the menus are built: bind as soon as it is there.
    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Wallet"; }

private:
    static Signal<>& StoreSignal();
    static Signal<MoneyType, int>& GrantSignal();
    void Bind();
    void ShowAll();
    void OpenStore();
    void Grant(MoneyType type, int amount);
    Subscription clover_, cookie_, potion_;
    // Another language draws with another font: the choice of form is made again.
    Subscription language_;
    bool bound_ = false;
};

}  // namespace pelloria
