/*
 * Keeps one table of texts per language and looks keys up in the current language, then in
 * English. LoadAll and AddTranslations merge into the tables without choosing a language. A
 * language counts as known only once it has a table, so load the texts before calling
 * SetCurrentLanguage or ClearCurrentLanguage, or the choice falls back to "en". Get fills in
 * {name} tokens at each lookup, so a changed token shows up the next time a text is fetched.
 */
#include "platform/i18n/Localization.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace fs = std::filesystem;

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

bool Localization::LoadAll(const std::string& localeDir) {
    std::error_code ec;
    if (!fs::is_directory(localeDir, ec)) {
        Log::Error("Localization: no locale folder " + localeDir);
        return false;
    }
    bool ok = true;
    std::vector<fs::path> files;
    for (auto& lang : fs::directory_iterator(localeDir, ec)) {
        if (!lang.is_directory()) continue;
        // Only .json files directly inside a language folder are collected; the folder's name
        // becomes the language.
        for (auto& f : fs::directory_iterator(lang.path(), ec))
            if (f.path().extension() == ".json") files.push_back(f.path());
    }
    // Directory order is unspecified. Sorting makes the result repeatable when two files of a
    // language share a key: the later path wins.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string language = f.parent_path().filename().string();
        // Exceptions are turned off, so bad JSON comes back as a discarded value; that file is
        // logged and skipped while the others still load.
        auto j = nlohmann::json::parse(ReadTextFile(f.string()).value_or(""), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Error("Localization: " + f.string() + ": not a JSON object of key to text");
            ok = false;
            continue;
        }
        // Reached only for a valid object, so a folder whose files all fail does not become a
        // known language.
        auto& table = tables_[language];
        for (auto& [k, v] : j.items()) {
            if (!v.is_string()) {
                Log::Error("Localization: " + f.string() + ": value of \"" + k + "\" is not a text");
                ok = false;
                continue;
            }
            table[k] = v.get<std::string>();
        }
    }
    return ok;
}

void Localization::AddTranslations(const std::string& language,
                                   const std::unordered_map<std::string, std::string>& texts) {
    auto& table = tables_[language];
    for (auto& [k, v] : texts) table[k] = v;
}

std::string Localization::SystemLanguage() const {
    std::string wanted = systemOverride_;
    if (wanted.empty()) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            // SDL lists locales in order of preference and ends the array with a null language.
            // The first one with a table wins, compared by language code without the country.
            for (SDL_Locale* l = locales; l->language; ++l) {
                if (tables_.count(l->language)) {
                    wanted = l->language;
                    break;
                }
            }
            SDL_free(locales);
        }
    }
    // An override without a table also ends here; the system's list is not tried in its place.
    if (wanted.empty() || !tables_.count(wanted)) return "en";
    return wanted;
}

void Localization::ClearCurrentLanguage() { SetCurrentLanguage(SystemLanguage()); }

void Localization::SetCurrentLanguage(const std::string& language) {
    const std::string chosen = tables_.count(language) ? language : std::string("en");
    const bool changed = chosen != current_;
    current_ = chosen;
    // Raised after current_ is assigned, so a listener that calls Get reads the new language.
    // Asking for an unknown language while "en" is current changes nothing and raises nothing.
    if (changed) languageChanged_.OnNext();
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    for (auto& [k, v] : tables_) out.push_back(k);
    return out;
}

bool Localization::HasKey(std::string_view key) const { return HasKey(current_, key) || HasKey("en", key); }

bool Localization::HasKey(const std::string& language, std::string_view key) const {
    auto t = tables_.find(language);
    return t != tables_.end() && t->second.count(std::string(key));
}

const std::string* Localization::Token(const std::string& name) const {
    auto it = tokens_.find(name);
    // Null means an unknown token, which differs from a token whose text is empty.
    return it == tokens_.end() ? nullptr : &it->second;
}

std::string Localization::ReplaceTokens(std::string text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const auto close = text.find('}', i + 1);
            if (close != std::string::npos) {
                const std::string name = text.substr(i + 1, close - i - 1);
                if (const std::string* v = Token(name)) {
                    out += *v;
                    // Jumps to the closing brace, and the loop's ++i steps past it. In "Hi
                    // {name}!" i goes from 3 to 8, then 9. The inserted text is not scanned again,
                    // so braces inside a token's value stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        // An unknown or unclosed token is copied through from its brace, leaving the placeholder
        // visible in the text.
        out.push_back(text[i]);
    }
    return out;
}

std::string Localization::Get(std::string_view key) const {
    const std::string k(key);
    for (const std::string& lang : {current_, std::string("en")}) {
        auto t = tables_.find(lang);
        if (t == tables_.end()) continue;
        auto it = t->second.find(k);
        if (it != t->second.end()) return ReplaceTokens(it->second);
    }
    // Returning the key keeps the gap visible on screen, and WarningOnce stops a text fetched
    // repeatedly from flooding the log.
    Log::WarningOnce("Localization: missing translation key \"" + k + "\"");
    return k;
}

}  // namespace pelloria
