/*
 * Tests buying with the local store, from the product catalogue to the receipts on disk. Buy
 * either refuses at once with a reason or opens a confirmation in the services overlay, which the
 * tests answer by tapping its buttons through real pointer input. A completed purchase leaves a
 * receipt in the data folder until FinishReceipt removes it, so several tests open a second
 * LocalPurchases on the same folder to stand for the next run. The fixture gives each test a
 * temporary folder of its own.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "ServicesFixture.h"
#include "platform/services/LocalPurchases.h"
#include "platform/ui/Text.h"

namespace pelloria::test {
namespace {

// Gives these tests a suite name of their own and a base for the parameterised suite below.
class PurchasesTest : public ServicesTest {};

// The store turns a product id into its currency and pack number: the fourth piece of the id (cut
// at "." and "_") is the currency word, and its digits, read as one number, the pack.
TEST_F(PurchasesTest, ShippedCatalogueHasEveryPackUnderTheStoreIdRule) {
    LocalPurchases purchases;
    ASSERT_TRUE(purchases.IsAvailable());
    std::set<std::string> packs;
    for (const Product& p : purchases.Products()) {
        SCOPED_TRACE(p.id);
        std::vector<std::string> pieces;
        std::string digits, piece;
        // The added "." closes the last piece, which would otherwise never be pushed.
        // "com.pelloria.game.cookie_5" gives com, pelloria, game, cookie and 5, so the pack is
        // "cookie 5".
        for (char c : p.id + ".") {
            if (c == '.' || c == '_') pieces.push_back(std::exchange(piece, ""));
            else piece.push_back(c);
            // Digits are gathered from the whole id, not just the last piece, so a digit in any
            // other piece would change the pack number.
            if (c >= '0' && c <= '9') digits.push_back(c);
        }
        // Guards the pieces[3] below.
        ASSERT_GE(pieces.size(), 4u);
        ASSERT_FALSE(digits.empty());
        packs.insert(pieces[3] + " " + digits);
        EXPECT_FALSE(p.price.empty());
        for (const char* lang : {"en", "ko"}) EXPECT_TRUE(Localization::Instance().HasKey(lang, p.titleKey)) << lang;
    }
    const std::set<std::string> expected = {"cookie 1",       "cookie 2",       "cookie 3",       "cookie 4",
                                            "cookie 5",       "clover 1",       "clover 2",       "clover 3",
                                            "clover 4",       "dyeingpotion 1", "dyeingpotion 2", "dyeingpotion 3",
                                            "dyeingpotion 4"};
    EXPECT_EQ(packs, expected);
    // The set merges equal packs, so the plain count is compared too: two ids that come down to
    // the same pack would pass the check above but fail here.
    EXPECT_EQ(purchases.Products().size(), expected.size());
}

// One way to answer the confirmation: the button to tap and whether the purchase should then
// complete.
struct AnswerCase {
    const char* name;
    const char* button;
    bool completes;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }


class PurchaseAnswer : public PurchasesTest, public ::testing::WithParamInterface<AnswerCase> {};

// Both callbacks count their calls, so the test catches a missing or repeated report as well as
// one sent to the wrong callback.
TEST_P(PurchaseAnswer, ConfirmationReportsOnce) {
    LocalPurchases purchases;
    const std::string id = "com.pelloria.game.cookie_5";
    int completed = 0, failed = 0;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    // Each counter grows only if the reported id is the one bought, so a report for another
    // product counts as none.
    purchases.Buy(
        id, [&](const Product& p, const std::string&) { completed += p.id == id; },
        [&](const std::string& pid, PurchaseFailureReason r) {
            failed += pid == id;
            reason = r;
        });
    Frame();
    ASSERT_TRUE(Visible("ServicesOverlay/PurchaseConfirm"));
    EXPECT_TRUE(purchases.IsPending());
    ASSERT_TRUE(Tap(std::string("ServicesOverlay/PurchaseConfirm/") + GetParam().button));
    Frame();
    EXPECT_FALSE(Find("ServicesOverlay/PurchaseConfirm"));
    EXPECT_FALSE(purchases.IsPending());
    EXPECT_EQ(completed, GetParam().completes ? 1 : 0);
    EXPECT_EQ(failed, GetParam().completes ? 0 : 1);
    // The reason keeps its starting value when the purchase completes, so it is checked for the
    // cancelled case alone.
    if (!GetParam().completes) {
        EXPECT_EQ(reason, PurchaseFailureReason::UserCancelled);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseAnswer,
                         ::testing::Values(AnswerCase{"Buy", "buyButton", true}, AnswerCase{"Cancel", "cancelButton", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PurchasesTest, OverlayShowsTheProductAndItsPrice) {
    LocalPurchases purchases;
    // Both callbacks may be empty; the purchase is never answered here, as only the display
    // matters.
    purchases.Buy("com.pelloria.game.clover_2", nullptr, nullptr);
    Frame();
    auto* confirm = Find("ServicesOverlay/PurchaseConfirm")->Find<PurchaseConfirm>();
    // Stops before the texts are read if the component or either of its bound labels is missing.
    ASSERT_TRUE(confirm && confirm->productName && confirm->priceText);
    const Product* p = purchases.FindProduct("com.pelloria.game.clover_2");
    ASSERT_TRUE(p);
    // The title is shown through its translation key, in the language the fixture sets, while the
    // price appears exactly as the catalogue has it.
    EXPECT_EQ(confirm->productName->GetText(), Tr(p->titleKey));
    EXPECT_EQ(confirm->priceText->GetText(), p->price);
}

TEST_F(PurchasesTest, RefusalsComeAtOnceWithAReason) {
    LocalPurchases purchases;
    std::vector<PurchaseFailureReason> reasons;
    const auto onFailed = [&](const std::string&, PurchaseFailureReason r) { reasons.push_back(r); };
    int completed = 0;
    // Not in the catalogue, so it is refused before any confirmation opens.
    purchases.Buy("com.pelloria.game.cookie_9", nullptr, onFailed);
    EXPECT_FALSE(Find("ServicesOverlay/PurchaseConfirm"));
    purchases.Buy("com.pelloria.game.cookie_1", [&](const Product&, const std::string&) { ++completed; }, onFailed);
    // Refused because cookie_1 still waits for its answer. Both purchases share one counter, so
    // the 1 expected further down also shows that this one never completes.
    purchases.Buy("com.pelloria.game.cookie_2", [&](const Product&, const std::string&) { ++completed; }, onFailed);
    EXPECT_EQ(reasons, (std::vector{PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::ExistingPurchasePending}));
    // The first purchase is still there to answer.
    ASSERT_TRUE(Tap("ServicesOverlay/PurchaseConfirm/buyButton"));
    EXPECT_EQ(completed, 1);

    // No file exists at this path, so the store has no catalogue. Even an id that is sold
    // otherwise is refused, and the reason is the store itself rather than the product.
    LocalPurchases closed(tmp.Path() + "/no-such-products.json");
    reasons.clear();
    closed.Buy("com.pelloria.game.cookie_1", nullptr, onFailed);
    EXPECT_EQ(reasons, std::vector{PurchaseFailureReason::PurchasingUnavailable});
    EXPECT_EQ(PurchaseFailureReasonName(PurchaseFailureReason::UserCancelled), "UserCancelled");
}

// A completed purchase stays on disk until the game finishes it: a run that ends between the
// completion and the credit finds it again at the next start.
TEST_F(PurchasesTest, CompletedPurchaseWaitsOnDiskUntilFinished) {
    // Declared outside the block, so the id outlives the first store object and can be compared
    // with what the next one reads.
    std::string tx;
    {
        LocalPurchases purchases;
        purchases.Buy("com.pelloria.game.cookie_3", [&](const Product&, const std::string& t) {
            tx = t;
            // Durable before the game hears of it.
            LocalPurchases other;
            ASSERT_EQ(other.PendingReceipts().size(), 1u);
            EXPECT_EQ(other.PendingReceipts()[0].transactionId, t);
        }, nullptr);
        ASSERT_TRUE(Tap("ServicesOverlay/PurchaseConfirm/buyButton"));
    }
    // Also proves that the completion callback ran; had it not, the checks inside it would have
    // been skipped without a failure.
    ASSERT_FALSE(tx.empty());
    LocalPurchases next;
    auto pending = next.PendingReceipts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].productId, "com.pelloria.game.cookie_3");
    // Records a receipt directly, with no confirmation to tap. Its id must differ from the one
    // made by the earlier object, because FinishReceipt picks the receipt by id alone.
    const auto second = next.RecordReceipt("com.pelloria.game.clover_1");
    ASSERT_TRUE(second);
    EXPECT_NE(second->transactionId, tx);
    next.FinishReceipt(tx);
    pending = next.PendingReceipts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].transactionId, second->transactionId);
    // A product outside the catalogue gets no receipt.
    EXPECT_FALSE(next.RecordReceipt("com.pelloria.game.cookie_9"));
}

// A receipt may stand for a purchase not yet credited, so a file that can't be parsed is kept
// under ".damaged" while the store starts again with an empty list.
TEST_F(PurchasesTest, UnreadableReceiptFileIsKeptAsideNotOverwritten) {
    const std::string file = Services::Environment().dataDir + "/purchases.json";
    {
        // The inner block closes the stream, so the text is on disk before the store reads it. The
        // list and the outer object are left unclosed, which makes it invalid JSON.
        std::ofstream out(file);
        out << "{\"receipts\": [{\"transactionId\": 3}";
    }
    LocalPurchases purchases;
    EXPECT_TRUE(purchases.PendingReceipts().empty());
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
    // Recording still works after the damage, and the new receipt is the only one listed.
    ASSERT_TRUE(purchases.RecordReceipt("com.pelloria.game.cookie_1"));
    EXPECT_EQ(purchases.PendingReceipts().size(), 1u);
}

// A catalogue text with one mistake and the message it must lead to.
struct CatalogueCase {
    const char* name;
    const char* text;
    const char* error;  // regular expression the error must match
};

TEST_F(PurchasesTest, BadCatalogueIsNamedByFileAndLine) {
    const CatalogueCase cases[] = {
        {"broken JSON", "{\"products\": [\n  {\"id\": \"a_1\",\n   \"price\" \"$1\"}]}", R"(^p\.json:3: malformed JSON)"},
        {"no list", "{\"items\": []}", R"(^p\.json:1: expected an object with a "products" list)"},
        {"missing price", "{\"products\": [\n {\"id\": \"a_1\", \"price\": \"$1\"},\n {\"id\": \"a_2\"}\n]}",
         R"(^p\.json:3: product 2: "price" must be a non-empty text)"},
        {"twice", "{\"products\": [\n {\"id\": \"a_1\", \"price\": \"$1\"},\n\n {\"id\": \"a_1\", \"price\": \"$2\"}]}",
         R"(^p\.json:4: product 2: the id "a_1" is listed twice)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseProductCatalog(c.text, "p.json", error)) << c.name;
        // The search accepts further text after the match, while the leading ^ holds the file name
        // and line to the start of the message.
        EXPECT_TRUE(std::regex_search(error, std::regex(c.error))) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace pelloria::test
