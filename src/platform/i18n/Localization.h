#pragma once
// Text by translation key ("Area/Name") from assets/locale/<lang>/*.json, with named tokens
// ("{PlayerName}") set before look-up, the current language from the system with English as the
// fallback, and a language-changed signal.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reactive/Subject.h"

namespace pelloria {

class Localization {
public:
    static Localization& Instance();

    // Reads every language folder under `localeDir`. Returns false (and logs file and cause) when
    // a file is malformed.
    [[nodiscard]] bool LoadAll(const std::string& localeDir);
    void AddTranslations(const std::string& language, const std::unordered_map<std::string, std::string>& texts);

    // The language the device asks for, or "en" when it is not one we ship; overridable ("--lang").
    void SetSystemLanguageOverride(std::string language) { systemOverride_ = std::move(language); }
    std::string SystemLanguage() const;
    // Clearing the current language makes the text follow the system language.
    void ClearCurrentLanguage();
    void SetCurrentLanguage(const std::string& language);
    const std::string& CurrentLanguage() const { return current_; }
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& language) const { return tables_.count(language) > 0; }

    // The translation of `key` with tokens replaced; a missing key shows the key and logs once.
    std::string Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    bool HasKey(const std::string& language, std::string_view key) const;
    void SetToken(const std::string& name, std::string value) { tokens_[name] = std::move(value); }
    const std::string* Token(const std::string& name) const;
    std::string ReplaceTokens(std::string text) const;

    Subject<Unit>& LanguageChanged() { return languageChanged_; }

private:
    Localization() = default;
    std::map<std::string, std::unordered_map<std::string, std::string>> tables_;
    std::unordered_map<std::string, std::string> tokens_;
    std::string current_ = "en";
    std::string systemOverride_;
    Subject<Unit> languageChanged_;
};

// Shorthand for the common look-up.
inline std::string Tr(std::string_view key) { return Localization::Instance().Get(key); }

}  // namespace pelloria
