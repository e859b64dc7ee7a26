#pragma once
// In-app purchases of consumable packs: the catalogue with display prices, and buying with a
// completion or failure report.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

struct Product {
    std::string id;
    std::string titleKey;  // translation key of the product's name
    std::string price;     // the localized price text, as the store shows it
    // The translated name, or the id when the product has no name.
    std::string Title() const;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

// A completed purchase the store keeps until the game has credited it. Real stores redeliver an
// unfinished purchase at every start; the game credits by the transaction id, so a redelivered
// receipt is credited once.
struct Receipt {
    std::string transactionId;
    std::string productId;
};

class Purchases {
public:
    using Completed = std::function<void(const Product& product, const std::string& transactionId)>;
    using Failed = std::function<void(const std::string& productId, PurchaseFailureReason reason)>;

    virtual ~Purchases() = default;
    virtual const std::vector<Product>& Products() = 0;
    // None when the catalogue has no such product.
    virtual const Product* FindProduct(std::string_view id) = 0;
    // Asks the player to confirm, then reports exactly one of completed or failed. An unknown
    // product, or a purchase while another is pending, fails before Buy returns.
    // The receipt of a completed purchase is durable before `onCompleted` hears of it.
    virtual void Buy(const std::string& productId, Completed onCompleted, Failed onFailed) = 0;
    // Completed purchases not finished yet, oldest first (a run that ended before crediting them).
    virtual std::vector<Receipt> PendingReceipts() = 0;
    // The game has credited this purchase durably: the store forgets it.
    virtual void FinishReceipt(const std::string& transactionId) = 0;
};

}  // namespace pelloria
