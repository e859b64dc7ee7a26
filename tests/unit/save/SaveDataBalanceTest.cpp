#include <gtest/gtest.h>

#include <climits>

#include "SaveTestSupport.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

class SaveDataBalanceTest : public test::SaveFixture {
protected:
    SaveJson::BlockContents StoredBlock() {
        auto reopened = Preferences::Open(dir.Path());
        const auto plain = SaveCipher(settings.encryptionKey).Decrypt(reopened->GetString("EncryptedData"));
        EXPECT_TRUE(plain.text) << plain.error;
        auto parsed = SaveJson::ParseBlock(plain.text.value_or(""));
        EXPECT_TRUE(parsed.value) << parsed.error;
        return parsed.value.value_or(SaveJson::BlockContents{});
    }
};

TEST_F(SaveDataBalanceTest, EveryChangeOfEveryBalanceIsCommittedAtOnce) {
    SaveData& s = Fresh();
    s.PurchaseItem(1001, false);
    Credit(s.variables.Clover, 3);
    Debit(s.variables.Cookie, 250);
    Credit(s.variables.Balance(MoneyType::DyeingPotion), 2);
    EXPECT_FALSE(prefs->HasPending());
    const auto block = StoredBlock();  // read back through a second connection
    EXPECT_EQ(block.clover, EncryptedSaveVariables::StartingClover + 3);
    EXPECT_EQ(block.cookie, EncryptedSaveVariables::StartingCookie - 250);
    EXPECT_EQ(block.dyeingPotion, EncryptedSaveVariables::StartingDyeingPotion + 2);
    EXPECT_EQ(block.purchasedItems, (std::vector<int>{1001}));
    EXPECT_EQ(block.variationColors, (std::vector<int>{5001}));
}

TEST_F(SaveDataBalanceTest, SettingTheSameValueWritesNothing) {
    SaveData& s = Fresh();
    prefs->DeleteKey("EncryptedData");  // any write would bring it back
    ASSERT_TRUE(prefs->Save());
    s.variables.Clover.SetValue(s.variables.Clover.Value());
    Credit(s.variables.Cookie, 0);
    EXPECT_FALSE(prefs->HasKey("EncryptedData"));
    Credit(s.variables.Cookie, 1);
    EXPECT_TRUE(prefs->HasKey("EncryptedData"));
}

TEST_F(SaveDataBalanceTest, CreditsStopAtTheLimitInsteadOfWrapping) {
    SaveData& s = Fresh();
    struct Case {
        int start;
        int credit;
        int expected;
    } cases[] = {
        {INT_MAX - 5, 10, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {100, 50, 150},
        {-5, 3, -2},
    };
    for (const Case& c : cases) {
        s.variables.Cookie.SetValue(c.start);
        Credit(s.variables.Cookie, c.credit);
        EXPECT_EQ(s.variables.Cookie.Value(), c.expected) << c.start << " + " << c.credit;
    }
    s.variables.Cookie.SetValue(INT_MIN + 1);
    Debit(s.variables.Cookie, 5);
    EXPECT_EQ(s.variables.Cookie.Value(), INT_MIN);
    EXPECT_EQ(StoredBlock().cookie, INT_MIN);
}

TEST_F(SaveDataBalanceTest, DisplaysFollowTheLiveBalanceAcrossLoad) {
    SaveData& s = Fresh();
    s.variables.Clover.SetValue(42);
    SaveData& r = Restart(false);
    // A display bound before Load keeps following the same balance once the stored value arrives.
    std::vector<int> first, second;
    Subscription a = r.variables.Clover.Subscribe([&](const int& v) { first.push_back(v); });
    Subscription b = r.variables.Clover.Subscribe([&](const int& v) { second.push_back(v); });
    r.Load();
    Debit(r.variables.Clover, 3);
    const std::vector<int> expected{EncryptedSaveVariables::StartingClover, 42, 39};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(StoredBlock().clover, 39);
}

TEST_F(SaveDataBalanceTest, TheSameContentAlwaysGivesTheSameBlockText) {
    SaveData& s = Fresh();
    s.PurchaseItem(1002, false);
    s.PurchaseItem(1001, false);
    const std::string text = prefs->GetString("EncryptedData");
    Credit(s.variables.Clover, 1);
    Debit(s.variables.Clover, 1);
    EXPECT_EQ(prefs->GetString("EncryptedData"), text);
    EXPECT_EQ(s.EncryptedBlockText(), text);
}

}  // namespace
}  // namespace pelloria
