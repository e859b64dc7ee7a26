#pragma once
// The protected part of the save: the three balances and the owned-item lists, written as one
// enciphered block ("EncryptedData") on every change.
#include <climits>
#include <optional>
#include <vector>

#include "data/Enums.h"
#include "platform/reactive/ReactiveProperty.h"

namespace pelloria {

struct EncryptedSaveVariables {
    // What a new player holds: enough clovers for three episodes (3 each), cookies for a few parts,
    // and potions for a few dyeings.
    static constexpr int StartingClover = 9;
    static constexpr int StartingCookie = 1000;
    static constexpr int StartingDyeingPotion = 5;

    ReactiveProperty<int> Clover{StartingClover};
    ReactiveProperty<int> Cookie{StartingCookie};
    ReactiveProperty<int> DyeingPotion{StartingDyeingPotion};
    // Filled from the store's sets just before the block is written; none until then.
    std::optional<std::vector<int>> PurchasedItems;
    std::optional<std::vector<int>> VariationColors;

    // The balance of a currency, in the field order of the block (Clover 0, Cookie 1, DyeingPotion 2).
    ReactiveProperty<int>& Balance(MoneyType type) {
        switch (type) {
            case MoneyType::Cookie: return Cookie;
            case MoneyType::DyeingPotion: return DyeingPotion;
            case MoneyType::Clover: break;
        }
        return Clover;
    }
};

// Credit: the balance plus the amount. A credit past the 32-bit limit stops at the limit instead of
// wrapping into a negative balance.
inline void Credit(ReactiveProperty<int>& balance, int amount) {
    const long long sum = static_cast<long long>(balance.Value()) + amount;
    balance.SetValue(static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum)));
}

// Debit: the balance minus the amount. Callers check the balance first and show their own message
// when it is short; only a wrap past the 32-bit limit is prevented here.
inline void Debit(ReactiveProperty<int>& balance, int amount) {
    const long long difference = static_cast<long long>(balance.Value()) - amount;
    balance.SetValue(static_cast<int>(difference > INT_MAX ? INT_MAX : (difference < INT_MIN ? INT_MIN : difference)));
}

}  // namespace pelloria
