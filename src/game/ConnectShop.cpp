#include <string>
#include <utility>

#include "app/MainCanvas.h"
#include "app/Wallet.h"
#include "editor/EditorRequests.h"
#include "game/Connections.h"
#include "platform/i18n/Localization.h"
#include "shop/Boutique.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/Store.h"

namespace pelloria {

// The shop: the main menu's boutique, store and free-cookie buttons, the wallet's balances, and
// the editor's purchases (confirmation, reward popup, cookie shortage).
void ConnectShop(Connections& c) {
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Boutique).Connect([] {
        if (Boutique* boutique = Boutique::Instance()) boutique->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Store).Connect([] {
        if (Store* store = Store::Instance()) store->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::FreeCookies).Connect([] {
        if (MessageBoxWithStore* box = MessageBoxWithStore::Instance()) box->OpenToGetCookies(Tr("MessageBox/GetCookieTitle"));
    }));
    c.bag.Add(Wallet::StoreRequested().Connect([] {
        if (Store* store = Store::Instance()) store->Open();
    }));
    c.bag.Add(Wallet::CurrencyGranted().Connect([](MoneyType type, int amount) {
        if (GetItem* popup = GetItem::Instance()) popup->Open(type, amount, nullptr);
    }));
    // A purchase a run left between the store and the credit is credited when the menu first shows.
    c.bag.Add(MainCanvas::Refreshed().Connect([&c](MainCanvas*) {
        if (!std::exchange(c.purchasesCredited, true)) Store::CreditPendingPurchases();
    }));
    c.bag.Add(EditorRequests::ConfirmPurchase().Connect([](const std::string& message, int price, EditorRequests::Action yes) {
        if (GachaConfirm* confirm = GachaConfirm::Instance()) confirm->Open(message, std::move(yes), price);
    }));
    c.bag.Add(EditorRequests::ShowItemReward().Connect([](int itemId, EditorRequests::Action closed) {
        if (GetItem* popup = GetItem::Instance()) popup->Open(itemId, std::move(closed));
        else if (closed) closed();
    }));
    c.bag.Add(EditorRequests::NotEnoughCookies().Connect([](const std::string& message) {
        if (MessageBoxWithStore* box = MessageBoxWithStore::Instance()) box->OpenToGetCookies(message);
    }));
}

}  // namespace pelloria
