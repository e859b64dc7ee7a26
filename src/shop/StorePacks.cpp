#include "shop/StorePacks.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Purchases.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {

// Pack number 1 to 5, by currency (Clover, Cookie, DyeingPotion).
constexpr std::array<int, 5> kCookies = {1200, 3800, 6550, 13500, 27750};
constexpr std::array<int, 5> kClovers = {70, 156, 240, 495, 0};
constexpr std::array<int, 5> kPotions = {25, 55, 90, 160, 0};

}  // namespace

int StorePackAmount(MoneyType type, int packNumber) {
    if (packNumber < 1 || packNumber > 5) return 0;
    const auto i = static_cast<std::size_t>(packNumber - 1);
    switch (type) {
        case MoneyType::Cookie: return kCookies[i];
        case MoneyType::Clover: return kClovers[i];
        case MoneyType::DyeingPotion: return kPotions[i];
    }
    return 0;
}

std::optional<StorePack> StorePackOf(std::string_view productId) {
    std::vector<std::string_view> pieces;
    std::string digits;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= productId.size(); ++i) {
        if (i == productId.size() || productId[i] == '.' || productId[i] == '_') {
            pieces.push_back(productId.substr(start, i - start));
            start = i + 1;
        } else if (productId[i] >= '0' && productId[i] <= '9') {
            digits.push_back(productId[i]);
        }
    }
    if (pieces.size() < 4) return std::nullopt;
    StorePack pack;
    if (pieces[3] == "cookie") pack.type = MoneyType::Cookie;
    else if (pieces[3] == "clover") pack.type = MoneyType::Clover;
    else if (pieces[3] == "dyeingpotion") pack.type = MoneyType::DyeingPotion;
    else return std::nullopt;
    // Digits too many for a number name no pack.
    if (!digits.empty() && digits.size() <= 9) std::from_chars(digits.data(), digits.data() + digits.size(), pack.number);
    pack.amount = StorePackAmount(pack.type, pack.number);
    return pack;
}

StoreCredit::Result StoreCredit::Credit(Purchases& purchases, SaveData& save, const Receipt& receipt) {
    Result result;
    const std::optional<StorePack> pack = StorePackOf(receipt.productId);
    if (!pack || pack->amount == 0) {
        // Kept unfinished: what was paid is never thrown away, a later version may know the pack.
        Log::Error("Store: the purchase of \"" + receipt.productId + "\" is no currency pack; nothing credited");
        return result;
    }
    result.pack = *pack;
    result.credited = save.CreditPurchase(receipt.transactionId, pack->type, pack->amount);
    // Finished only once the credit is on disk: a run that ends before finds the receipt again and
    // the credited transaction id keeps it from being paid twice.
    if (save.IsAllOnDisk()) purchases.FinishReceipt(receipt.transactionId);
    if (result.credited) Log::Info("Purchase successed : " + receipt.productId);
    return result;
}

std::vector<StorePack> StoreCredit::CreditPending(Purchases& purchases, SaveData& save) {
    std::vector<StorePack> credited;
    for (const Receipt& receipt : purchases.PendingReceipts()) {
        const Result r = Credit(purchases, save, receipt);
        if (r.credited) credited.push_back(r.pack);
    }
    return credited;
}

}  // namespace pelloria
