#include "app/Wallet.h"

#include "app/GlobalConfig.h"
#include "app/ScreenSignal.h"
#include "app/UIButton.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "save/EncryptedSaveVariables.h"
#include "save/SaveData.h"

namespace pelloria {

Signal<>& Wallet::StoreSignal() {
    static Signal<> s;
    return s;
}
Signal<MoneyType, int>& Wallet::GrantSignal() {
    static Signal<MoneyType, int> s;
    return s;
}

void Wallet::BindFields(TemplateBinder& b) {
    b.Field("cloverText", cloverText);
    b.Field("cookieText", cookieText);
    b.Field("dyeingPotionText", dyeingPotionText);
    b.Field("cloverButton", cloverButton);
    b.Field("cookieButton", cookieButton);
    b.Field("dyeingPotionButton", dyeingPotionButton);
}

void Wallet::OnCreated() {
    Bind();
    GlobalConfig* config = GlobalConfig::Instance();
    const bool cheat = config && config->IsUseWalletCheat();
    auto wire = [&](UIButton* b, MoneyType type, int amount) {
        if (!b) return;
        if (cheat) b->onPointerClick = [this, type, amount] { Grant(type, amount); };
        else b->onPointerClick = [this] { OpenStore(); };
    };
    wire(cloverButton, MoneyType::Clover, 100);
    wire(cookieButton, MoneyType::Cookie, 1000);
    wire(dyeingPotionButton, MoneyType::DyeingPotion, 100);
}

void Wallet::Update(float) {
    if (!bound_) Bind();
}

void Wallet::Bind() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    bound_ = true;
    auto bind = [](ReactiveBalance& balance, Text* text) {
        return balance.Subscribe([text](const int& v) {
            if (text) text->SetText(std::to_string(v));
        });
    };
    clover_ = bind(save->variables.Clover, cloverText);
    cookie_ = bind(save->variables.Cookie, cookieText);
    potion_ = bind(save->variables.DyeingPotion, dyeingPotionText);
}

void Wallet::OnDestroy() {
    clover_ = Subscription();
    cookie_ = Subscription();
    potion_ = Subscription();
}

void Wallet::OpenStore() { PublishToScreen(StoreSignal(), "Wallet: opening the currency store", "Store"); }

void Wallet::Grant(MoneyType type, int amount) {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    save->Credit(type, amount);
    PublishToScreen(GrantSignal(), "Wallet: showing the granted currency", "GetItem", type, amount);
}

}  // namespace pelloria
