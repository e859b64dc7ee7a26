/*
 * Fills the store's rows from the purchase catalogue and the pack table, starts purchases and
 * shows what was credited. Opening the store refreshes the rows gathered at initialization, then
 * credits receipts still pending. A tap on a buy button goes to the purchase service, whose
 * success callback hands a receipt to StoreCredit and opens the reward popup only for a new
 * credit.
 */
#include "shop/Store.h"

#include <nlohmann/json.hpp>

#include "app/UIButton.h"
#include "app/Wallet.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/i18n/Localization.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/StorePacks.h"

namespace pelloria {

// ---------------------------------------------------------------- StoreItem
void StoreItem::Configure(const nlohmann::json& props) {
    if (auto it = props.find("productId"); it != props.end() && it->is_string()) productId = it->get<std::string>();
}

void StoreItem::BindFields(TemplateBinder& b) {
    b.Optional("priceText", priceText);
    b.Optional("amountText", amountText);
    b.Optional("nameText", nameText);
    b.Optional("icon", icon);
    b.Optional("moneyIcon", moneyIcon);
    b.Field("buyButton", buyButton);
}

void StoreItem::OnCreated() {
    if (buyButton) buyButton->onPointerClick = [this] { Buy(); };
}

void StoreItem::Refresh() {
    const Product* product = Services::Purchases().FindProduct(productId);
    const auto pack = StorePackOf(productId);
    // An amount of 0 means the id was read but the table has no such pack: clover with number 5
    // gives 0, so its row is hidden like an unknown product.
    if (!product || !pack || pack->amount == 0) {
        Log::WarningOnce("Store: the pack \"" + productId + "\" is not in the catalogue or names no pack");
        GetElement().SetActive(false);
        return;
    }
    if (priceText) priceText->SetText(product->price);
    if (amountText) amountText->SetText(GroupedAmount(pack->amount));
    if (nameText) nameText->SetText(product->Title());
    const char* word = pack->type == MoneyType::Cookie ? "cookie" : pack->type == MoneyType::Clover ? "clover" : "potion";
    // Cookie pack 3 takes "ShopSprites/pack_cookie_3" here and "UISprites/icon_cookie" below.
    if (icon) icon->SetSprite(SpriteLibrary::Find("ShopSprites/pack_" + std::string(word) + "_" + std::to_string(pack->number)));
    if (moneyIcon) moneyIcon->SetSprite(SpriteLibrary::Find("UISprites/icon_" + std::string(word)));
}

void StoreItem::Buy() {
    // Neither callback captures the row, so an answer that arrives after the row is gone still
    // credits the purchase.
    Services::Purchases().Buy(
        productId,
        [](const Product& product, const std::string& transactionId) {
            SaveData* save = SaveData::Instance();
            if (!save) return;  // kept by the service; credited at the next start
            const auto r = StoreCredit::Credit(Services::Purchases(), *save, Receipt{transactionId, product.id});
            // A transaction credited earlier comes back with credited false, so the player sees no
            // second reward for it.
            if (r.credited) Store::ShowCredited(r.pack);
        },
        [](const std::string& id, PurchaseFailureReason reason) {
            Log::Info("Purchase failed : " + std::string(PurchaseFailureReasonName(reason)) + " (" + id + ")");
        });
}

// ---------------------------------------------------------------- Store
void Store::BindFields(TemplateBinder& b) { b.Field("backButton", backButton); }

void Store::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
    items.clear();
    GetElement().FindAllInChildren<StoreItem>(items, true);
}

void Store::OnOpened() {
    for (StoreItem* item : items) item->Refresh();
    CreditPendingPurchases();
}

void Store::ShowCredited(const StorePack& pack) {
    if (GetItem* popup = GetItem::Instance()) popup->Open(pack.type, pack.amount, nullptr);
}

void Store::CreditPendingPurchases() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // Just the newly credited packs are returned; a receipt whose amount was already in the save
    // brings no popup.
    for (const StorePack& pack : StoreCredit::CreditPending(Services::Purchases(), *save)) ShowCredited(pack);
}

}  // namespace pelloria
