#pragma once
// The desktop's store: the catalogue is assets/store/products.json, and buying shows a confirmation
// overlay (product, price, Buy / Cancel). Nothing is charged; the game credits the pack as it
// would after a real store's completion. Completed purchases wait in purchases.json in the data
// folder (replaced whole and synced at every change) until the game finishes them.
//   {"products": [{"id": "com.pelloria.game.cookie_1", "titleKey": "Services/CookiePack1", "price": "$0.99"}]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Purchases.h"

namespace pelloria {

class Element;
class Text;
class ServiceButton;

// Reads the catalogue text; none with `error` = "file:line: cause" when it is malformed.
std::optional<std::vector<Product>> ParseProductCatalog(const std::string& text, const std::string& file,
                                                        std::string& error);

class LocalPurchases : public Purchases {
public:
    // `catalogFile` empty: store/products.json in the environment's asset folder.
    // `receiptFile` empty: purchases.json in the environment's data folder.
    explicit LocalPurchases(std::string catalogFile = {}, std::string receiptFile = {})
        : catalogFile_(std::move(catalogFile)), receiptFile_(std::move(receiptFile)) {}
    ~LocalPurchases() override;

    const std::vector<Product>& Products() override;
    const Product* FindProduct(std::string_view id) override;
    void Buy(const std::string& productId, Completed onCompleted, Failed onFailed) override;
    std::vector<Receipt> PendingReceipts() override;
    void FinishReceipt(const std::string& transactionId) override;

    // Writes the receipt of a completed purchase of a catalogue product; none (logged) when the
    // product is unknown or the receipt cannot be made durable, and then nothing was bought.
    std::optional<Receipt> RecordReceipt(const std::string& productId);
    // The catalogue could be read (it is read on first use).
    bool IsAvailable();
    bool IsPending() const { return pending_; }

private:
    void EnsureLoaded();
    std::string ReceiptFile() const;
    // The receipts on disk; an unreadable file is kept aside as purchases.json.damaged (logged).
    std::vector<Receipt> ReadReceipts();
    bool WriteReceipts(const std::vector<Receipt>& receipts);
    std::string catalogFile_;
    std::string receiptFile_;
    bool loaded_ = false;
    bool available_ = false;
    std::vector<Product> products_;
    bool pending_ = false;
    Handle<Element> overlay_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The confirmation overlay (template "PurchaseConfirm").
class PurchaseConfirm : public Component {
public:
    Text* productName = nullptr;
    Text* priceText = nullptr;
    ServiceButton* buyButton = nullptr;
    ServiceButton* cancelButton = nullptr;
    std::function<void(bool confirmed)> onAnswer;

    void Show(const Product& product);
    // Takes the overlay down and reports the answer once.
    void Answer(bool confirmed);

    void BindFields(TemplateBinder& b) override;
    void OnCreated() override;
    std::string TypeName() const override { return "PurchaseConfirm"; }

private:
    bool answered_ = false;
};

}  // namespace pelloria
