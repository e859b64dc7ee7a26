/*
 * Finds the key of the save block and checks its form before handing it out. The environment
 * variable is looked at first and, when it holds anything, decides the result alone; otherwise the
 * JSON config file under assetDir is read. Every failure goes through one helper that fills the
 * optional message and returns none.
 */
#include "save/SaveSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "save/SaveCipher.h"

namespace pelloria {

std::optional<SaveSettings> SaveSettings::Load(std::string* error, const std::string& assetDir) {
    auto fail = [&](const std::string& message) -> std::optional<SaveSettings> {
        if (error) *error = message;
        return std::nullopt;
    };
    SaveSettings settings;
    // An empty variable counts as unset and leads on to the file, but a non-empty invalid one
    // fails at once without falling back.
    if (const char* env = std::getenv("PELLORIA_SAVE_KEY"); env && *env) {
        settings.encryptionKey = env;
        if (!SaveCipher::IsValidKey(settings.encryptionKey)) {
            return fail("PELLORIA_SAVE_KEY: the save key must be 16 bytes of UTF-8, not " +
                        std::to_string(settings.encryptionKey.size()));
        }
        return settings;
    }
    const std::string path = assetDir + "/config/save.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path + ": cannot open");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail(path + ": not a JSON object");
    const auto it = json.find("encryptionKey");
    // The type test must precede get<std::string>(), which throws on any other JSON type.
    if (it == json.end() || !it->is_string()) return fail(path + ": \"encryptionKey\" is missing or not a text");
    settings.encryptionKey = it->get<std::string>();
    if (!SaveCipher::IsValidKey(settings.encryptionKey)) {
        return fail(path + ": \"encryptionKey\" must be 16 bytes of UTF-8, not " +
                    std::to_string(settings.encryptionKey.size()));
    }
    return settings;
}

}  // namespace pelloria
