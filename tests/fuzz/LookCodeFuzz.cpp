// Look codes come from other players: any text must be either read whole or refused, never crash,
// and whatever is read must come back unchanged from its own code.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/Tables.h"
#include "editor/LookCode.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
void LoadTablesOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    pelloria::Log::StartCapture();
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/tables"))
        if (auto text = pelloria::ReadTextFile(entry.path().string()))
            pelloria::LoadTableByName(entry.path().stem().string(), *text);
    pelloria::Log::StopCapture();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadTablesOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = pelloria::LookCode::Decode(text);
    if (!read.look) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    const auto again = pelloria::LookCode::Decode(pelloria::LookCode::Encode(*read.look));
    if (!again.look || again.look->partIds != read.look->partIds || again.look->colorIds != read.look->colorIds) __builtin_trap();
    return 0;
}
