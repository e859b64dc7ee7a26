#pragma once
// The protected part of the save: the three balances and the owned-item lists, written as one
// enciphered block ("EncryptedData") on every change.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "platform/reactive/ReactiveProperty.h"

namespace pelloria {

class SaveData;

// A balance as the screens see it: they read it and follow it. Only the store changes it
// (SaveData::Credit and Debit), so a balance never moves apart from the action that moved it.
class ReactiveBalance {
public:
    explicit ReactiveBalance(int initial) : value_(initial) {}

    int Value() const { return value_.Value(); }
    // The subscriber hears the current value at once and every change after it.
    [[nodiscard]] Subscription Subscribe(std::function<void(const int&)> callback) {
        return value_.Subscribe(std::move(callback));
    }
    std::size_t SubscriberCount() const { return value_.SubscriberCount(); }

private:
    friend class SaveData;
    ReactiveProperty<int> value_;
};

struct EncryptedSaveVariables {
    // What a new player holds: enough clovers for three episodes (3 each), cookies for a few parts,
    // and potions for a few dyeings.
    static constexpr int StartingClover = 9;
    static constexpr int StartingCookie = 1000;
    static constexpr int StartingDyeingPotion = 5;

    EncryptedSaveVariables() = default;
    // A block of given balances, as a tool or a test writes one; the store's own block only changes
    // through the store.
    EncryptedSaveVariables(int clover, int cookie, int dyeingPotion)
        : Clover(clover), Cookie(cookie), DyeingPotion(dyeingPotion) {}

    ReactiveBalance Clover{StartingClover};
    ReactiveBalance Cookie{StartingCookie};
    ReactiveBalance DyeingPotion{StartingDyeingPotion};
    // Filled from the store's sets just before the block is written; none until then.
    std::optional<std::vector<int>> PurchasedItems;
    std::optional<std::vector<int>> VariationColors;

    // The balance of a currency, in the field order of the block (Clover 0, Cookie 1, DyeingPotion 2).
    ReactiveBalance& Balance(MoneyType type);
    const ReactiveBalance& Balance(MoneyType type) const;

private:
    template <typename Self>
    static auto& BalanceOf(Self& self, MoneyType type) {
        switch (type) {
            case MoneyType::Cookie: return self.Cookie;
            case MoneyType::DyeingPotion: return self.DyeingPotion;
            case MoneyType::Clover: break;
        }
        return self.Clover;
    }
};

inline ReactiveBalance& EncryptedSaveVariables::Balance(MoneyType type) { return BalanceOf(*this, type); }
inline const ReactiveBalance& EncryptedSaveVariables::Balance(MoneyType type) const { return BalanceOf(*this, type); }

}  // namespace pelloria
