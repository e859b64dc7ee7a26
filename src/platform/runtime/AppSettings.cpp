/*
 * Reads config/app.json under the asset folder into an AppSettings and stops at the first problem:
 * the message goes out through `error`, if given, and the caller gets no half-filled settings.
 */
#include "platform/runtime/AppSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace pelloria {

std::optional<AppSettings> AppSettings::Load(const std::string& assetDir, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<AppSettings> {
        if (error) *error = message;
        return std::nullopt;
    };
    const std::string path = assetDir + "/config/app.json";
    const auto text = ReadTextFile(path);
    if (!text) return fail(path + ": cannot open");
    // With no callback and exceptions turned off, broken text comes back as a discarded value, so
    // it fails through the same path as a file that holds something other than an object.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail(path + ": not a JSON object");
    AppSettings settings;
    const std::pair<const char*, std::string*> names[] = {
        {"identifier", &settings.identifier},
        {"title", &settings.title},
        {"logFile", &settings.logFile},
        {"interfaceAtlas", &settings.interfaceAtlas},
    };
    for (const auto& [key, field] : names) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return fail(path + ": \"" + key + "\" must be a text that is not empty");
        *field = it->get<std::string>();
    }
    // A missing key leaves its field empty, and an empty text is accepted here, unlike above. A
    // value of another type, null included, fails the whole load.
    for (const auto& [key, field] : {std::pair{"officialChannelUrl", &settings.officialChannelUrl},
                                     std::pair{"termsUrl", &settings.termsUrl}}) {
        const auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_string()) return fail(path + ": \"" + key + "\" must be a text");
        *field = it->get<std::string>();
    }
    return settings;
}

}  // namespace pelloria
