/*
 * Checks how money balances are written and that the written form fits the wallet's layout. The
 * first test compares the two formatting functions with fixed values, down to the limits of int.
 * The second builds the shipped wallet on a real store, sets balances through SaveData, and
 * measures the drawn texts for each language, balance and screen size. It needs a GL context,
 * fonts, translations and the template in place before the first frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GlTestContext.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "app/FrameComponents.h"
#include "app/Wallet.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

TEST(WalletAmount, BalancesAreGroupedOrCutToThreeSignificantDigits) {
    struct Case {
        int value;
        const char* grouped;
        const char* compact;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1000", "1K"},
        {1050, "1050", "1.05K"},
        {9999, "9999", "9.99K"},
        {12345, "12,345", "12.3K"},
        {99999, "99,999", "99.9K"},  // cut, never rounded up to a balance not held
        {999999, "999,999", "999K"},
        {1000000, "1,000,000", "1M"},
        {1500000, "1,500,000", "1.5M"},
        {123456789, "123,456,789", "123M"},
        {INT_MAX, "2,147,483,647", "2.14B"},
        {-5, "-5", "-5"},
        {-1000, "-1000", "-1K"},
        {-12345, "-12,345", "-12.3K"},
        {INT_MIN, "-2,147,483,648", "-2.14B"},
    };
    // Separators start at five digits, so 9999 stays plain and 12345 becomes 12,345. The compact
    // form drops digits beyond the third and then trailing zeros: 9999 gives 9.99K and 1500000
    // gives 1.5M. INT_MIN is included because its positive counterpart doesn't fit in an int.
    for (const Case& c : cases) {
        EXPECT_EQ(GroupedAmount(c.value), c.grouped) << c.value;
        EXPECT_EQ(CompactAmount(c.value), c.compact) << c.value;
    }
}

// The shipped wallet with the game's fonts, on a store of real balances, drawn at both screen sizes
// in both languages: every balance the store can hold stays on one line inside its box, written the
// same way in both languages (exact up to 999,999, compact beyond).
class WalletTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(gl.Ok()) << gl.Error();
        ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
        ASSERT_TRUE(Fonts::Load(PELLORIA_ASSET_DIR));
        RegisterUiComponents();
        RegisterFrameComponents();
        std::string error;
        auto data = ParseTemplate("Wallet", std::string(PELLORIA_ASSET_DIR) + "/templates/Wallet.json", error);
        ASSERT_TRUE(data) << error;
        Templates::Instance().Add(std::move(*data));
        prefs = Preferences::Open(dir.Path());
        auto settings = SaveSettings::Load(&error);
        ASSERT_TRUE(prefs && settings) << error;
        save = std::make_unique<SaveData>(*prefs, dir.Path(), *settings);
        // Capturing keeps the messages of this first load out of the test output.
        Log::StartCapture();
        save->Load();
        Log::StopCapture();
    }
    void TearDown() override {
        // Elements that use the fonts are removed before the fonts are shut down, and the language
        // goes back to English for later tests.
        SceneManager::Instance().Clear();
        Localization::Instance().SetCurrentLanguage("en");
        Fonts::Shutdown();
        SceneFixture::TearDown();
    }
    // Reaches a target by crediting or debiting the difference, as the store offers; an equal
    // balance needs no call. The subtraction is done in long long, and for balances from 0 to
    // INT_MAX the result fits an int either way. Going from 999,999 to 1,000,000 credits 1, and
    // from INT_MAX back to 0 debits 2,147,483,647.
    void SetBalances(int value) {
        for (MoneyType type : {MoneyType::Clover, MoneyType::Cookie, MoneyType::DyeingPotion}) {
            const long long difference = static_cast<long long>(value) - save->variables.Balance(type).Value();
            if (difference > 0) save->Credit(type, static_cast<int>(difference));
            if (difference < 0) save->Debit(type, static_cast<int>(-difference));
        }
    }

    // Declaration order is also lifetime order: the context outlives everything below it, and the
    // save data goes before the preferences it refers to.
    GlTestContext gl{1920, 1080};
    test::TempDir dir;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
};

TEST_F(WalletTest, AnyBalanceFitsItsBoxOnOneLineInEveryLanguageAndScreen) {
    Element& canvas = Build(R"({"name":"mainCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
                                "components":[{"type":"Canvas"}],"children":[{"template":"Wallet"}]})");
    Wallet* wallet = canvas.FindInChildren<Wallet>();
    ASSERT_NE(wallet, nullptr);
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    struct Case {
        int balance;
        const char* shown;
    } cases[] = {
        {0, "0"},           {9, "9"},           {1000, "1000"},     {12345, "12,345"},
        {999999, "999,999"}, {1000000, "1M"},   {1234567, "1.23M"}, {INT_MAX, "2.14B"},
    };
    // The second language starts with the INT_MAX balance left by the first, so its first case
    // also covers a large step down.
    for (const char* language : {"en", "ko"}) {
        Localization::Instance().SetCurrentLanguage(language);
        for (const Case& c : cases) {
            SetBalances(c.balance);
            // The smaller screen is two thirds of the larger in both directions, so the canvas
            // keeps its proportions while the text is drawn at another scale.
            for (glm::ivec2 screen : {glm::ivec2{1920, 1080}, glm::ivec2{1280, 720}}) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(c.balance) + " at " +
                             std::to_string(screen.x) + "x" + std::to_string(screen.y));
                // A frame must pass after the balance changes, so that the wallet can update its
                // texts before they are drawn and measured.
                Frame();
                DrawContext::DrawLayers(*renderer, screen, {1, 1, 1, 1});
                for (Text* text : {wallet->cloverText, wallet->cookieText, wallet->dyeingPotionText}) {
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(text->GetText(), c.shown);
                    // What was drawn, in the box's own units.
                    const glm::vec2 drawn = text->PreferredSize();
                    const Rect box = text->GetElement().LocalRect();
                    EXPECT_GT(drawn.x, 0.0f);
                    // Half a unit of tolerance absorbs rounding in the text measurement.
                    EXPECT_LE(drawn.x, box.width + 0.5f);
                    EXPECT_LE(drawn.y, box.height + 0.5f);
                    // One line: a second one, even at the smallest size, would make it taller.
                    EXPECT_LT(drawn.y, 1.6f * text->fontSize);
                }
            }
        }
    }
    renderer->Flush();
}

}  // namespace
}  // namespace pelloria
