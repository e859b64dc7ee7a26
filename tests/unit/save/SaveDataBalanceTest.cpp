/*
 * Changes balances through SaveData and checks three views of them: the live value, the values
 * sent to subscribers and the enciphered block under "EncryptedData". StoredBlock reads that block
 * through a separate Preferences object, so it sees what was committed and not what is merely held
 * in memory. Restart(false) yields a store that has not loaded yet, which lets a test act before
 * calling Load itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <concepts>
#include <type_traits>

#include "SaveTestSupport.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

class SaveDataBalanceTest : public test::SaveFixture {
protected:
    // Opens, deciphers and parses in turn. It returns a value, so it cannot use ASSERT; a failed
    // step is recorded by EXPECT and an empty text or default contents go on in its place.
    SaveJson::BlockContents StoredBlock() {
        auto reopened = Preferences::Open(dir.Path());
        const auto plain = SaveCipher(settings.encryptionKey).Decrypt(reopened->GetString("EncryptedData"));
        EXPECT_TRUE(plain.text) << plain.error;
        auto parsed = SaveJson::ParseBlock(plain.text.value_or(""));
        EXPECT_TRUE(parsed.value) << parsed.error;
        return parsed.value.value_or(SaveJson::BlockContents{});
    }
    // Brings the balance to `value` the only way the game can: a credit or a debit of the difference.
    static void SetCookies(SaveData& s, int value) {
        // Widened first, because the distance between two int values may not fit in an int.
        const long long difference = static_cast<long long>(value) - s.variables.Cookie.Value();
        if (difference >= 0) {
            // Credit and Debit take an int, so a long way is covered in steps of at most INT_MAX.
            // Going from INT_MAX to INT_MIN + 1 would take two full debits.
            for (long long left = difference; left > 0; left -= INT_MAX) {
                s.Credit(MoneyType::Cookie, static_cast<int>(std::min<long long>(left, INT_MAX)));
            }
        } else {
            for (long long left = -difference; left > 0; left -= INT_MAX) {
                s.Debit(MoneyType::Cookie, static_cast<int>(std::min<long long>(left, INT_MAX)));
            }
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(s.variables.Cookie.Value(), value);
    }
};

TEST_F(SaveDataBalanceTest, EveryChangeOfEveryBalanceIsCommittedAtOnce) {
    SaveData& s = Fresh();
    s.PurchaseItem(1001, false);
    s.Credit(MoneyType::Clover, 3);
    s.Debit(MoneyType::Cookie, 250);
    s.Credit(MoneyType::DyeingPotion, 2);
    EXPECT_FALSE(prefs->HasPending());
    const auto block = StoredBlock();  // read back through a second connection
    EXPECT_EQ(block.clover, EncryptedSaveVariables::StartingClover + 3);
    EXPECT_EQ(block.cookie, EncryptedSaveVariables::StartingCookie - 250);
    EXPECT_EQ(block.dyeingPotion, EncryptedSaveVariables::StartingDyeingPotion + 2);
    EXPECT_EQ(block.purchasedItems, (std::vector<int>{1001}));
    // No colour is obtained explicitly here, yet the block holds 5001 beside the purchased item.
    EXPECT_EQ(block.variationColors, (std::vector<int>{5001}));
}

TEST_F(SaveDataBalanceTest, SettingTheSameValueWritesNothing) {
    SaveData& s = Fresh();
    prefs->DeleteKey("EncryptedData");  // any write would bring it back
    // Commits the removal, so the key can only reappear through a new write of the block.
    ASSERT_TRUE(prefs->Save());
    s.Debit(MoneyType::Clover, 0);
    s.Credit(MoneyType::Cookie, 0);
    EXPECT_FALSE(prefs->HasKey("EncryptedData"));
    s.Credit(MoneyType::Cookie, 1);
    EXPECT_TRUE(prefs->HasKey("EncryptedData"));
}

TEST_F(SaveDataBalanceTest, CreditsStopAtTheLimitInsteadOfWrapping) {
    SaveData& s = Fresh();
    // INT_MAX - 5 plus 10 would overflow and stops at INT_MAX. Negative balances are legal and add
    // up normally: -5 plus 3 is -2.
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
        SetCookies(s, c.start);
        s.Credit(MoneyType::Cookie, c.credit);
        EXPECT_EQ(s.variables.Cookie.Value(), c.expected) << c.start << " + " << c.credit;
    }
    // The same rule at the lower end: one above INT_MIN less 5 stops at INT_MIN, and that extreme
    // value also survives being stored and read back.
    SetCookies(s, INT_MIN + 1);
    s.Debit(MoneyType::Cookie, 5);
    EXPECT_EQ(s.variables.Cookie.Value(), INT_MIN);
    EXPECT_EQ(StoredBlock().cookie, INT_MIN);
}

TEST_F(SaveDataBalanceTest, DisplaysFollowTheLiveBalanceAcrossLoad) {
    SaveData& s = Fresh();
    s.Credit(MoneyType::Clover, 42 - s.variables.Clover.Value());
    SaveData& r = Restart(false);
    // A display bound before Load keeps following the same balance once the stored value arrives.
    std::vector<int> first, second;
    // Subscribing delivers the current value at once, which is why the expected list opens with
    // the starting balance, followed by 42 from Load and 39 after the debit.
    Subscription a = r.variables.Clover.Subscribe([&](const int& v) { first.push_back(v); });
    Subscription b = r.variables.Clover.Subscribe([&](const int& v) { second.push_back(v); });
    r.Load();
    r.Debit(MoneyType::Clover, 3);
    const std::vector<int> expected{EncryptedSaveVariables::StartingClover, 42, 39};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(StoredBlock().clover, 39);
}

// A screen can read and follow a balance, never set it: every change goes through the store.
template <typename B>
concept Settable = requires(B& b) { b.SetValue(1); } || requires(B& b) { b.SetValueAndForceNotify(1); };
// Reading must give a plain int, not a reference through which the balance could be reached.
template <typename B>
concept Followable = requires(B& b) {
    { b.Value() } -> std::same_as<int>;
    b.Subscribe([](const int&) {});
};
// Checked while compiling: adding a public setter to the balance type breaks the build of this
// test.
static_assert(!Settable<ReactiveBalance> && Followable<ReactiveBalance>);
// Looks at the declared type of the member, so the check above covers what a holder of a SaveData
// really gets.
static_assert(std::is_same_v<decltype(std::declval<SaveData&>().variables.Cookie), ReactiveBalance>);

TEST_F(SaveDataBalanceTest, AChangeBeforeLoadNeverReplacesTheStoredBlock) {
    SaveData& s = Fresh();
    s.Credit(MoneyType::Cookie, 5);
    const std::string stored = prefs->GetString("EncryptedData");
    SaveData& r = Restart(false);
    // This store still holds starting values. Writing its block now would wipe out the five
    // cookies credited before the restart.
    r.Debit(MoneyType::Cookie, 500);
    r.PurchaseItem(1003, false);  // owning a part rewrites the block too
    r.ObtainVariationColor(5002);
    EXPECT_EQ(prefs->GetString("EncryptedData"), stored);
    r.Load();
    // Load replaces what was in memory, so the debit of 500 made before it is gone.
    EXPECT_EQ(r.variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie + 5);
    EXPECT_EQ(prefs->GetString("EncryptedData"), stored);
}

TEST_F(SaveDataBalanceTest, TheSameContentAlwaysGivesTheSameBlockText) {
    SaveData& s = Fresh();
    s.PurchaseItem(1002, false);
    s.PurchaseItem(1001, false);
    const std::string text = prefs->GetString("EncryptedData");
    // Credit and debit each rewrite the block and together restore its content. The enciphered
    // texts are compared directly, so the order of the entries and the cipher must both be
    // repeatable.
    s.Credit(MoneyType::Clover, 1);
    s.Debit(MoneyType::Clover, 1);
    EXPECT_EQ(prefs->GetString("EncryptedData"), text);
    EXPECT_EQ(s.EncryptedBlockText(), text);
}

}  // namespace
}  // namespace pelloria
