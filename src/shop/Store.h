#pragma once
// The currency store: thirteen packs bought through the platform's purchase service. A completed
// purchase is credited once (StoreCredit) and shown in the reward popup.
#include <string>
#include <vector>

#include "app/Popup.h"

namespace pelloria {

class Text;
class UIButton;
class UIImage;
struct StorePack;

class StoreItem : public Component {
public:
    std::string productId;  // from the layout
    Text* priceText = nullptr;
    Text* amountText = nullptr;
    Text* nameText = nullptr;
    UIImage* icon = nullptr;       // the pack's picture, chosen by its currency and number
    UIImage* moneyIcon = nullptr;  // the currency's small icon
    UIButton* buyButton = nullptr;

    void Buy();
    void Refresh();
    void Configure(const nlohmann::json& props) override;
    void BindFields(TemplateBinder& b) override;
    void OnCreated() override;
    std::string TypeName() const override { return "StoreItem"; }
};

class Store : public Popup<Store> {
public:
    UIButton* backButton = nullptr;
    std::vector<StoreItem*> items;

    // Credits what an earlier run left unfinished and shows each pack credited.
    static void CreditPendingPurchases();
    // Shows a credited pack (the reward popup).
    static void ShowCredited(const StorePack& pack);

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Store"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

}  // namespace pelloria
