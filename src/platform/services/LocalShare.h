#pragma once
// The desktop's share sheet: the file is written into the cache folder and opened with the
// desktop's handler for it (the subject and text have nowhere to go there and are only logged);
// headless runs log what would be shared instead of opening anything.
#include "platform/services/Share.h"

namespace pelloria {

class LocalShare : public Share {
public:
    bool ShareFile(const std::string& fileName, std::span<const std::uint8_t> bytes, const std::string& subject,
                   const std::string& text) override;
};

}  // namespace pelloria
