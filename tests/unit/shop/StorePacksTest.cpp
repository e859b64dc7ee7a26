#include <fstream>

#include "ShopFixture.h"
#include "platform/core/Log.h"
#include "platform/services/LocalPurchases.h"
#include "shop/StorePacks.h"

namespace pelloria::test {
namespace {

struct PackCase {
    const char* id;
    bool isPack;
    MoneyType type;
    int amount;
};

TEST(StorePackOf, ReadsTheCurrencyWordAndThePackNumber) {
    for (const PackCase& c : {
             PackCase{"com.pelloria.game.cookie_5", true, MoneyType::Cookie, 27750},
             PackCase{"com.pelloria.game.cookie_1", true, MoneyType::Cookie, 1200},
             PackCase{"com.pelloria.game.clover_4", true, MoneyType::Clover, 495},
             PackCase{"com.pelloria.game.clover_5", true, MoneyType::Clover, 0},
             PackCase{"com.pelloria.game.dyeingpotion_2", true, MoneyType::DyeingPotion, 55},
             // The digits of the whole id are the number, wherever they stand.
             PackCase{"com.pelloria2.game.cookie", true, MoneyType::Cookie, 3800},
             PackCase{"com.pelloria.game.cookie_12", true, MoneyType::Cookie, 0},
             PackCase{"com.pelloria.game.cookie_99999999999", true, MoneyType::Cookie, 0},
             PackCase{"com.pelloria.game.gem_1", false, MoneyType::Cookie, 0},
             PackCase{"cookie_1", false, MoneyType::Cookie, 0},
             PackCase{"", false, MoneyType::Cookie, 0},
         }) {
        SCOPED_TRACE(c.id);
        const auto pack = StorePackOf(c.id);
        ASSERT_EQ(pack.has_value(), c.isPack);
        if (!pack) continue;
        EXPECT_EQ(pack->type, c.type);
        EXPECT_EQ(pack->amount, c.amount);
    }
}

class StoreCreditTest : public ShopStoreFixture {
protected:
    std::string ReceiptFile() const { return dir->Path() + "/purchases.json"; }
    std::unique_ptr<LocalPurchases> Store() {
        return std::make_unique<LocalPurchases>(std::string(PELLORIA_ASSET_DIR) + "/store/products.json", ReceiptFile());
    }
};

// A completed purchase is credited once however often its receipt comes back: a run that ended
// after the receipt was written credits it at the next start; a run that ended after the credit but
// before the receipt was finished only finishes it.
TEST_F(StoreCreditTest, EveryReceiptIsCreditedExactlyOnce) {
    const int start = Cookies();
    auto store = Store();
    const auto r1 = store->RecordReceipt("com.pelloria.game.cookie_1");
    const auto r2 = store->RecordReceipt("com.pelloria.game.clover_2");
    ASSERT_TRUE(r1 && r2);
    // The game stopped here; the credit of r1 reached the disk, its receipt was never finished.
    ASSERT_TRUE(save->CreditPurchase(r1->transactionId, MoneyType::Cookie, 1200));
    Restart();
    store = Store();
    const auto credited = StoreCredit::CreditPending(*store, *save);
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0].type, MoneyType::Clover);
    EXPECT_EQ(Cookies(), start + 1200);
    EXPECT_TRUE(store->PendingReceipts().empty());
    // Delivered once more (a store that redelivers): nothing.
    EXPECT_FALSE(StoreCredit::Credit(*store, *save, *r2).credited);
    Restart();
    EXPECT_EQ(Cookies(), start + 1200);
    EXPECT_EQ(save->variables.Clover.Value(), EncryptedSaveVariables::StartingClover + 156);
}

TEST_F(StoreCreditTest, ReceiptOfNoPackChangesNothingAndIsKept) {
    {
        std::ofstream out(ReceiptFile());
        out << R"({"receipts":[{"transactionId":"t1","productId":"com.pelloria.game.gem_1"},)"
            << R"({"transactionId":"t2","productId":"com.pelloria.game.clover_5"}]})";
    }
    auto store = Store();
    Log::StartCapture();
    EXPECT_TRUE(StoreCredit::CreditPending(*store, *save).empty());
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("com.pelloria.game.gem_1"), std::string::npos) << log;
    EXPECT_EQ(Cookies(), EncryptedSaveVariables::StartingCookie);
    EXPECT_EQ(save->variables.Clover.Value(), EncryptedSaveVariables::StartingClover);
    EXPECT_EQ(store->PendingReceipts().size(), 2u);
}

// A damaged list of credited purchases is kept aside; the player is never the one to lose.
TEST_F(StoreCreditTest, DamagedCreditListIsKeptAside) {
    prefs->SetString("CreditedPurchases", "[3, {}]");
    ASSERT_TRUE(prefs->Save());
    Restart();
    bool found = false;
    for (const auto& d : save->DamagedValues()) found |= d.key == "CreditedPurchases";
    EXPECT_TRUE(found);
    EXPECT_TRUE(save->CreditPurchase("t9", MoneyType::Cookie, 10));
    EXPECT_FALSE(save->CreditPurchase("t9", MoneyType::Cookie, 10));
}

}  // namespace
}  // namespace pelloria::test
