#pragma once
// The currency packs of the store: which currency and how much a product id stands for, and the
// crediting of completed purchases exactly once.
//
// A product id, cut at every "." and "_", has its currency word as the fourth piece ("cookie",
// "clover", "dyeingpotion"); all its decimal digits, read as one number, give the pack number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"

namespace pelloria {

class Purchases;
class SaveData;
struct Receipt;

struct StorePack {
    MoneyType type = MoneyType::Cookie;
    int number = 0;
    int amount = 0;  // 0 for a pack number the table does not hold
};

// None when the id has no currency word (logged by the callers that credit).
std::optional<StorePack> StorePackOf(std::string_view productId);
int StorePackAmount(MoneyType type, int packNumber);

class StoreCredit {
public:
    struct Result {
        bool credited = false;  // this call added the amount
        StorePack pack;
    };
    // Credits the receipt's pack (amount and transaction id in one save change) and finishes the
    // receipt once that change is on disk; a receipt credited before is only finished. A receipt
    // for a product that is no pack changes nothing (logged) and stays unfinished.
    static Result Credit(Purchases& purchases, SaveData& save, const Receipt& receipt);
    // Every receipt a run left unfinished, oldest first; the packs newly credited.
    static std::vector<StorePack> CreditPending(Purchases& purchases, SaveData& save);
};

}  // namespace pelloria
