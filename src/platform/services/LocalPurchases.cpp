/*
 * Sells the products of a JSON catalogue through a confirmation overlay and keeps completed
 * purchases in a receipt file. The catalogue is parsed once, on the first call that needs it, and
 * one bad entry closes the whole store. Buy puts up a PurchaseConfirm and returns; the player's
 * answer comes back through its onAnswer callback, which records a receipt before it reports
 * success. Receipts are not held in memory: recording or finishing one reads the whole file,
 * changes the list and writes it back.
 */
#include "platform/services/LocalPurchases.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace pelloria {

// A key without a translation falls back to the id just as an empty key does, so the player never
// sees a raw key.
std::string Product::Title() const {
    if (!titleKey.empty() && Localization::Instance().HasKey(titleKey)) return Tr(titleKey);
    return id;
}

// The switch has no default case; the last return covers a value outside the enumerators, such as
// one cast from a number.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

namespace {

int LineAt(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// Lines where the objects of the product list begin (objects at nesting depth 2), in order, so a
// bad entry can be named by its line.
std::vector<int> EntryLines(const std::string& text) {
    std::vector<int> lines;
    int depth = 0, line = 1;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (c == '\n') ++line;
        // Brackets inside a string must not change the depth. A backslash hides the character
        // after it, so an escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // The depth is tested before it is raised: in {"products": [{ the outer brace is met
            // at depth 0, the bracket at 1 and the entry's brace at 2, which is the one recorded.
            if (c == '{' && depth == 2) lines.push_back(line);
            ++depth;
        } else if (c == '}' || c == ']') --depth;
    }
    return lines;
}

}  // namespace

// Stops at the first problem and returns nothing, so a caller never gets part of a catalogue. An
// empty list is valid and gives an empty vector. `error` is written only on failure.
std::optional<std::vector<Product>> ParseProductCatalog(const std::string& text, const std::string& file,
                                                        std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and LineAt takes an offset from 0, hence the subtraction;
        // 0 is kept as it is so the unsigned value cannot wrap.
        error = file + ":" + std::to_string(LineAt(text, e.byte == 0 ? 0 : e.byte - 1)) + ": malformed JSON (" + e.what() + ")";
        return std::nullopt;
    }
    const auto products = j.is_object() ? j.find("products") : j.end();
    if (!j.is_object() || products == j.end() || !products->is_array()) {
        error = file + ":1: expected an object with a \"products\" list";
        return std::nullopt;
    }
    const std::vector<int> lines = EntryLines(text);
    std::vector<Product> out;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < products->size(); ++i) {
        const auto& p = (*products)[i];
        const std::string where = file + ":" + std::to_string(i < lines.size() ? lines[i] : 1) + ": product " +
                                  std::to_string(i + 1) + ": ";
        if (!p.is_object()) {
            error = where + "expected an object";
            return std::nullopt;
        }
        // Reads one text field into `value`. A missing optional key succeeds and leaves `value`
        // untouched, while a key that is present must hold a text even when it is optional. Only
        // required fields must also be non-empty.
        const auto readText = [&](const char* key, bool required, std::string& value) {
            const auto it = p.find(key);
            if (it == p.end() && !required) return true;
            if (it == p.end() || !it->is_string() || (required && it->get<std::string>().empty())) {
                error = where + "\"" + key + "\" must be " + (required ? "a non-empty text" : "a text");
                return false;
            }
            value = it->get<std::string>();
            return true;
        };
        Product product;
        if (!readText("id", true, product.id) || !readText("price", true, product.price) ||
            !readText("titleKey", false, product.titleKey))
            return std::nullopt;
        // Ids must be unique because FindProduct returns the first match, which would hide a later
        // entry with the same id.
        if (!seen.insert(product.id).second) {
            error = where + "the id \"" + product.id + "\" is listed twice";
            return std::nullopt;
        }
        out.push_back(std::move(product));
    }
    return out;
}

// Takes down a confirmation that is still open, since its answer would have no store to go to.
LocalPurchases::~LocalPurchases() {
    if (Element* e = overlay_.Get()) e->Destroy();
}

// The flag is set before the file is read, so a failed load is not tried again and the store stays
// closed for the life of this object. Loading once also keeps the pointers handed out by
// FindProduct valid, because products_ does not change afterwards.
void LocalPurchases::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    const std::string file =
        catalogFile_.empty() ? Services::Environment().assetDir + "/store/products.json" : catalogFile_;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Purchases: " + file + ": cannot be read; the store is closed");
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto parsed = ParseProductCatalog(ss.str(), file, error);
    if (!parsed) {
        Log::Error("Purchases: " + error + "; the store is closed");
        return;
    }
    products_ = std::move(*parsed);
    available_ = true;
}

bool LocalPurchases::IsAvailable() {
    EnsureLoaded();
    return available_;
}

const std::vector<Product>& LocalPurchases::Products() {
    EnsureLoaded();
    return products_;
}

const Product* LocalPurchases::FindProduct(std::string_view id) {
    EnsureLoaded();
    for (const Product& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

// The checks run in a fixed order, and the first that fails decides the reason: an unknown product
// asked for while another purchase is pending reports ProductUnavailable. Either callback may be
// empty. These early failures are reported before Buy returns and leave pending_ as it was.
void LocalPurchases::Buy(const std::string& productId, Completed onCompleted, Failed onFailed) {
    const auto fail = [&](PurchaseFailureReason reason) {
        if (onFailed) onFailed(productId, reason);
    };
    if (!IsAvailable()) return fail(PurchaseFailureReason::PurchasingUnavailable);
    const Product* product = FindProduct(productId);
    if (!product) return fail(PurchaseFailureReason::ProductUnavailable);
    if (pending_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    Element* e = ServiceOverlay::Instantiate("PurchaseConfirm");
    PurchaseConfirm* confirm = e ? e->Find<PurchaseConfirm>() : nullptr;
    if (!confirm) {
        Log::Error("Purchases: the confirmation cannot be shown");
        // The template may have been built without a PurchaseConfirm in it; the element must go,
        // or it would stay on screen with nothing to answer it.
        if (e) e->Destroy();
        return fail(PurchaseFailureReason::PurchasingUnavailable);
    }
    pending_ = true;
    overlay_ = Handle<Element>(e);
    // The weak pointer expires when this object is destroyed. The callback tests it before
    // touching any member, so an answer that arrives later does nothing.
    std::weak_ptr<int> alive = alive_;
    confirm->onAnswer = [this, alive, product, onCompleted = std::move(onCompleted),
                         onFailed = std::move(onFailed)](bool confirmed) {
        if (alive.expired()) return;
        // The pending state is cleared before any callback runs, so the callback can call Buy
        // again without getting ExistingPurchasePending.
        pending_ = false;
        overlay_ = {};
        if (confirmed) {
            const std::optional<Receipt> receipt = RecordReceipt(product->id);
            // The player agreed but the receipt could not be stored, so this counts as a failure
            // and onCompleted is not called.
            if (!receipt) {
                if (onFailed) onFailed(product->id, PurchaseFailureReason::Unknown);
            } else if (onCompleted) {
                onCompleted(*product, receipt->transactionId);
            }
        } else if (onFailed) {
            onFailed(product->id, PurchaseFailureReason::UserCancelled);
        }
    };
    confirm->Show(*product);
}

std::string LocalPurchases::ReceiptFile() const {
    return receiptFile_.empty() ? Services::Environment().dataDir + "/purchases.json" : receiptFile_;
}

// A missing file is the normal state before the first purchase and gives an empty list without a
// log entry. One invalid entry rejects the whole file, including the receipts already read from
// it. The read is limited to 16 MiB (16 << 20 bytes).
std::vector<Receipt> LocalPurchases::ReadReceipts() {
    const std::string file = ReceiptFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::string error;
    const auto bytes = ReadWholeFile(file, 16u << 20, &error);
    std::vector<Receipt> out;
    bool ok = bytes.has_value();
    if (ok) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so fails the check below.
        const auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        const auto list = j.is_object() ? j.find("receipts") : j.end();
        ok = j.is_object() && list != j.end() && list->is_array();
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            const auto& r = (*list)[i];
            ok = r.is_object() && r.value("transactionId", "") != "" && r.value("productId", "") != "";
            if (ok) out.push_back({r["transactionId"].get<std::string>(), r["productId"].get<std::string>()});
        }
        if (!ok) error = "not a list of receipts";
    }
    if (!ok) {
        // Never overwrite what may still hold a paid purchase: it goes aside for a person to read.
        std::filesystem::rename(file, file + ".damaged", ec);
        Log::Error("Purchases: " + file + ": " + error + "; kept aside as " + file + ".damaged");
        return {};
    }
    return out;
}

bool LocalPurchases::WriteReceipts(const std::vector<Receipt>& receipts) {
    // Starts as an explicit array so that no receipts are written as []. A default json value
    // would be written as null, which ReadReceipts rejects as damaged.
    nlohmann::json list = nlohmann::json::array();
    for (const Receipt& r : receipts) list.push_back({{"transactionId", r.transactionId}, {"productId", r.productId}});
    const std::string text = nlohmann::json{{"receipts", list}}.dump(1);
    std::string error;
    if (WriteFileAtomic(ReceiptFile(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error))
        return true;
    Log::Error("Purchases: " + ReceiptFile() + ": " + error);
    return false;
}

// The new receipt goes at the end of the list, which keeps the file in order from oldest to
// newest. It is returned only after the write has succeeded.
std::optional<Receipt> LocalPurchases::RecordReceipt(const std::string& productId) {
    if (!FindProduct(productId)) {
        Log::Error("Purchases: no product \"" + productId + "\" in the catalogue");
        return std::nullopt;
    }
    static std::mt19937_64 ids{std::random_device{}()};
    // Sixteen hex digits and the closing NUL. The zero padding keeps the length fixed: 255 becomes
    // 00000000000000ff, and the transaction id is the product id, "#" and those digits.
    char tx[17];
    std::snprintf(tx, sizeof tx, "%016llx", static_cast<unsigned long long>(ids()));
    Receipt receipt{productId + "#" + tx, productId};
    std::vector<Receipt> receipts = ReadReceipts();
    receipts.push_back(receipt);
    if (!WriteReceipts(receipts)) return std::nullopt;
    return receipt;
}

std::vector<Receipt> LocalPurchases::PendingReceipts() { return ReadReceipts(); }

void LocalPurchases::FinishReceipt(const std::string& transactionId) {
    std::vector<Receipt> receipts = ReadReceipts();
    const auto it = std::remove_if(receipts.begin(), receipts.end(),
                                   [&](const Receipt& r) { return r.transactionId == transactionId; });
    // An id that is not in the list, such as one finished before, ends here without rewriting the
    // file.
    if (it == receipts.end()) return;
    receipts.erase(it, receipts.end());
    WriteReceipts(receipts);
}

// ---------------------------------------------------------------- PurchaseConfirm
void PurchaseConfirm::BindFields(TemplateBinder& b) {
    b.Field("productName", productName);
    b.Field("priceText", priceText);
    b.Field("buyButton", buyButton);
    b.Field("cancelButton", cancelButton);
}

// Both buttons lead to Answer and differ only in the flag. A template that lacks one of them is
// tolerated.
void PurchaseConfirm::OnCreated() {
    if (buyButton) buyButton->onClick = [this] { Answer(true); };
    if (cancelButton) cancelButton->onClick = [this] { Answer(false); };
}

void PurchaseConfirm::Show(const Product& product) {
    if (productName) productName->SetText(product.Title());
    if (priceText) priceText->SetText(product.price);
}

void PurchaseConfirm::Answer(bool confirmed) {
    // The first answer wins; a second click, on either button, is ignored, so one purchase cannot
    // be reported twice.
    if (answered_) return;
    answered_ = true;
    GetElement().Destroy();
    // A copy: the answer may start the next purchase.
    if (auto cb = onAnswer) cb(confirmed);
}

}  // namespace pelloria
