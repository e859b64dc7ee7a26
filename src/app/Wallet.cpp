/*
 * Shows three currency balances as text and answers taps on their buttons. A change in a balance
 * runs through WalletAmountText, which picks the exact or the compact form by measured width.
 * Binding needs the save store, so OnCreated tries it once and Update tries again until it
 * succeeds. Taps leave through two signals shared by the whole class: one asks for the store, the
 * other reports currency that was granted.
 */
#include "app/Wallet.h"

#include <cstdlib>

#include "app/GlobalConfig.h"
#include "app/ScreenSignal.h"
#include "app/UIButton.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "save/EncryptedSaveVariables.h"
#include "save/SaveData.h"

namespace pelloria {

std::string GroupedAmount(int value) {
    // Widened before taking the magnitude, because that of the lowest int does not fit an int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    // Four digits read at a glance; from five on they are grouped.
    if (digits.size() <= 4) return std::to_string(value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: -12345 has 3
        // left at i = 2 and becomes "-12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string CompactAmount(int value) {
    const long long magnitude = std::llabs(static_cast<long long>(value));
    static constexpr struct {
        long long unit;
        const char* suffix;
    } kUnits[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    for (const auto& u : kUnits) {
        if (magnitude < u.unit) continue;
        const long long whole = magnitude / u.unit;
        // Three significant digits in all: 1.23, 12.3 or 123, the rest cut off.
        const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
        long long scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        // Multiplying before dividing keeps the decimals: for 12345, whole is 12 and scale 10, so
        // 345 * 10 / 1000 gives 3 and the text "12.3K".
        long long fraction = magnitude % u.unit * scale / u.unit;
        std::string text = std::to_string(whole);
        if (fraction != 0) {
            std::string f = std::to_string(fraction);
            // Restores the leading zeros lost as a number: 1050 gives fraction 5 at two decimals,
            // so "05" and "1.05K". Trailing zeros are then dropped, so 1500 reads "1.5K".
            f.insert(0, static_cast<std::size_t>(decimals) - f.size(), '0');
            while (!f.empty() && f.back() == '0') f.pop_back();
            text += '.' + f;
        }
        return (value < 0 ? "-" : "") + text + u.suffix;
    }
    return std::to_string(value);
}

std::string WalletAmountText(const Text& text, int value) {
    std::string exact = GroupedAmount(value);
    // With best fit the text may shrink, so the width is measured at the smallest size it can
    // reach.
    const float smallest = text.bestFit ? std::min(text.minFontSize, text.fontSize) : text.fontSize;
    // A little room for the glyphs' rounding at other pixel sizes than the layout's own.
    const float box = text.GetElement().LocalRect().width - 2.0f;
    if (text.LineWidth(exact, smallest) <= box) return exact;
    return CompactAmount(value);
}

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
    // Decided once, at creation; without a config a tap opens the store.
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
            if (text) text->SetText(WalletAmountText(*text, v));
        });
    };
    clover_ = bind(save->variables.Clover, cloverText);
    cookie_ = bind(save->variables.Cookie, cookieText);
    potion_ = bind(save->variables.DyeingPotion, dyeingPotionText);
    // A language change leaves the balances alone, so their own subscriptions would not redraw the
    // texts.
    language_ = Localization::Instance().LanguageChanged().Subscribe([this] { ShowAll(); });
}

void Wallet::ShowAll() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    for (auto [text, type] : {std::pair{cloverText, MoneyType::Clover}, std::pair{cookieText, MoneyType::Cookie},
                              std::pair{dyeingPotionText, MoneyType::DyeingPotion}}) {
        if (text) text->SetText(WalletAmountText(*text, save->variables.Balance(type).Value()));
    }
}

void Wallet::OnDestroy() {
    // The callbacks hold raw Text pointers and `this`, so the handles are given up before the
    // component goes.
    clover_ = Subscription();
    cookie_ = Subscription();
    potion_ = Subscription();
    language_ = Subscription();
}

void Wallet::OpenStore() { PublishToScreen(StoreSignal(), "Wallet: opening the currency store", "Store"); }

void Wallet::Grant(MoneyType type, int amount) {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // Credited before publishing, so listeners find the new balance already in the save.
    save->Credit(type, amount);
    PublishToScreen(GrantSignal(), "Wallet: showing the granted currency", "GetItem", type, amount);
}

}  // namespace pelloria
