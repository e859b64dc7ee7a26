#pragma once
// Buying a part for cookies, as an item slot of the dressing room does: the balance is checked
// again, and the cookies and the part land together or not at all.
namespace pelloria {

class SaveData;

enum class PartPurchaseResult { Bought, BoughtAgain, NotEnoughCookies };

// `BoughtAgain`: the cookies were paid for a part already owned (a spare copy).
PartPurchaseResult PurchasePartWithCookies(SaveData& save, int partTypeId, int price);

}  // namespace pelloria
