/*
 * Gathers the translation keys used by layout files and source code and requires an English and a
 * Korean text for each. Layouts are searched as JSON trees, sources as plain text with a regular
 * expression, and both feed one set, so a repeated key is checked once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {
namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, which the JSON parser rejects with an
// exception.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void CollectTemplateKeys(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (auto t = node.find("type"); t != node.end() && *t == "Text")
            if (auto k = node.find("key"); k != node.end() && k->is_string()) out.insert(k->get<std::string>());
        // Goes into every value, including those of a Text node, so nesting depth and property
        // names don't matter.
        for (auto& [name, value] : node.items()) CollectTemplateKeys(value, out);
    } else if (node.is_array()) {
        for (auto& v : node) CollectTemplateKeys(v, out);
    }
}

// Every text the interface names by key, in layouts and in code, has English and Korean.
TEST(TranslationKeysTest, EveryInterfaceKeyHasEnglishAndKorean) {
    const fs::path assets = PELLORIA_ASSET_DIR;
    ASSERT_TRUE(Localization::Instance().LoadAll((assets / "locale").string()));
    std::set<std::string> keys;
    for (const char* folder : {"templates", "scenes"})
        for (auto& f : fs::directory_iterator(assets / folder))
            if (f.path().extension() == ".json") CollectTemplateKeys(nlohmann::json::parse(ReadAll(f.path())), keys);
    // Look-ups written in code: Tr("Area/Name") and SetKey("Area/Name").
    const std::regex call(R"((?:\bTr|SetKey)\(\s*"([A-Za-z0-9_]+/[A-Za-z0-9_]+)\"\s*\))");
    const fs::path src = fs::path(PELLORIA_TEST_DIR).parent_path() / "src";
    for (auto& f : fs::recursive_directory_iterator(src)) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        const std::string text = ReadAll(f.path());
        // Group 1 is the key without its quotes: Tr("MessageBox/Notice") adds MessageBox/Notice.
        // Calls with a key held in a variable don't match.
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) keys.insert((*it)[1]);
    }
    // Guards against a scan that found nothing, in which case the loop below would pass without
    // checking a key.
    ASSERT_GT(keys.size(), 5u);
    auto& l = Localization::Instance();
    for (const std::string& k : keys) {
        EXPECT_TRUE(l.HasKey("en", k)) << "no English text for " << k;
        EXPECT_TRUE(l.HasKey("ko", k)) << "no Korean text for " << k;
    }
}

}  // namespace
}  // namespace pelloria
