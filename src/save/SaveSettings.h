#pragma once
// Settings of the save store that are not code: the key of the protected block comes from the
// game's config file (assets/config/save.json, "encryptionKey"), and the environment variable
// PELLORIA_SAVE_KEY overrides it, so a build can be keyed without editing the sources.
#include <optional>
#include <string>

namespace pelloria {

struct SaveSettings {
    std::string encryptionKey;

    // Null and a message naming the file (or variable) and the cause when no valid key is found.
    static std::optional<SaveSettings> Load(std::string* error = nullptr,
                                            const std::string& assetDir = PELLORIA_ASSET_DIR);
};

}  // namespace pelloria
