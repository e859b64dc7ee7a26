/*
 * Writes the bytes into the cache folder under a checked name, then passes the file's address to
 * the environment's opener. A failed check or write is logged with the file name and gives false.
 * Once the file is written the result is true, even when headless or when no opener is set.
 */
#include "platform/services/LocalShare.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/Services.h"

namespace pelloria {
namespace fs = std::filesystem;

bool LocalShare::ShareFile(const std::string& fileName, std::span<const std::uint8_t> bytes,
                           const std::string& subject, const std::string& text) {
    const ServiceEnvironment env = Services::Environment();
    const auto fail = [&](const std::string& cause) {
        Log::Error("Share: cannot share \"" + fileName + "\": " + cause);
        return false;
    };
    // With slashes ruled out, the name can neither climb out of the cache folder nor, as an
    // absolute path, replace it in the join below.
    if (!IsPlainFileName(fileName)) return fail("the file name is not a plain name");
    if (env.cacheDir.empty()) return fail("there is no cache folder");
    std::error_code ec;
    fs::create_directories(env.cacheDir, ec);
    // The cache folder may be relative, while FileUrl needs an absolute path.
    const fs::path path = fs::absolute(fs::path(env.cacheDir) / fileName, ec);
    if (ec) return fail(ec.message());
    std::string error;
    if (!WriteFileAtomic(path.string(), bytes, &error)) return fail(error);
    const std::string url = FileUrl(path.string());
    Log::Info("Share: " + url + " subject \"" + subject + "\" text \"" + text + "\"");
    if (env.headless) return true;
    if (env.openURL) env.openURL(url);
    return true;
}

}  // namespace pelloria
