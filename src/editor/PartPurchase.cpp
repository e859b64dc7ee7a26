/*
 * Pays for a part and adds it to the save, after checking the balance.
 */
#include "editor/PartPurchase.h"

#include "save/SaveData.h"

namespace pelloria {

PartPurchaseResult PurchasePartWithCookies(SaveData& save, int partTypeId, int price) {
    if (save.variables.Cookie.Value() < price) return PartPurchaseResult::NotEnoughCookies;
    // Stays alive until the return, so the payment and the part belong to one change.
    auto change = save.BeginChange();
    save.Debit(MoneyType::Cookie, price);
    return save.PurchaseItem(partTypeId, true) ? PartPurchaseResult::Bought : PartPurchaseResult::BoughtAgain;
}

}  // namespace pelloria
