#pragma once
// The device's share sheet: hand a file, with a subject and a text, to whatever the player picks.
#include <cstdint>
#include <span>
#include <string>

namespace pelloria {

class Share {
public:
    virtual ~Share() = default;
    // Writes `bytes` as `fileName` in the cache folder (replacing an earlier one) and opens the
    // share sheet for it. False (logged) when the file cannot be written.
    [[nodiscard]] virtual bool ShareFile(const std::string& fileName, std::span<const std::uint8_t> bytes,
                                         const std::string& subject, const std::string& text) = 0;
};

}  // namespace pelloria
