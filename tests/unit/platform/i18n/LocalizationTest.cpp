/*
 * Checks text lookup on the one shared Localization instance: filled tokens, missing keys, the
 * fall back to English and the notice of a language change. What one test adds or sets is still
 * there for the next.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {

TEST(LocalizationTest, TokensAreFilledAndMissingKeysShowThemselvesOnce) {
    auto& l = Localization::Instance();
    l.AddTranslations("en", {{"Greet/Hello", "Hello, {PlayerName}! You have {HoldingCount} {Unknown}."}});
    l.SetCurrentLanguage("en");
    l.SetToken("PlayerName", "Mina");
    l.SetToken("HoldingCount", "3");
    // A token nobody has set stays in the text with its braces.
    EXPECT_EQ(l.Get("Greet/Hello"), "Hello, Mina! You have 3 {Unknown}.");
    Log::StartCapture();
    EXPECT_EQ(l.Get("Greet/Nowhere"), "Greet/Nowhere");
    EXPECT_EQ(l.Get("Greet/Nowhere"), "Greet/Nowhere");
    const std::string log = Log::StopCapture();
    // The first and the last place of the key in the log agree only if it does not stand there
    // twice, so the second miss must not be logged again.
    EXPECT_EQ(log.find("Greet/Nowhere"), log.rfind("Greet/Nowhere"));
}

TEST(LocalizationTest, AnotherLanguageFallsBackToEnglishAndAnnouncesTheChange) {
    auto& l = Localization::Instance();
    l.AddTranslations("en", {{"Menu/Play", "Play"}, {"Menu/Shop", "Shop"}});
    l.AddTranslations("ko", {{"Menu/Play", "시작"}});
    l.SetCurrentLanguage("en");
    int changes = 0;
    auto sub = l.LanguageChanged().Subscribe([&] { ++changes; });
    // Setting the language already in use is no change, so two calls give one notice.
    l.SetCurrentLanguage("ko");
    l.SetCurrentLanguage("ko");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(l.Get("Menu/Play"), "시작");
    EXPECT_EQ(l.Get("Menu/Shop"), "Shop");
    l.SetCurrentLanguage("xx");  // not shipped: English
    EXPECT_EQ(l.CurrentLanguage(), "en");
    l.SetSystemLanguageOverride("ko");
    // With no language chosen, the system's decides, here the override.
    l.ClearCurrentLanguage();
    EXPECT_EQ(l.CurrentLanguage(), "ko");
    l.SetSystemLanguageOverride("");
    l.SetCurrentLanguage("en");
}

}  // namespace
}  // namespace pelloria
