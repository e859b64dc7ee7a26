#pragma once
// A character's look as a short text a player can copy and share: the worn parts with their colour
// variations and the five free colours. Reading one checks every byte; a code that is damaged,
// from another version or names parts the game does not have is refused with the reason.
#include <optional>
#include <string>
#include <string_view>

#include "save/SaveData.h"

namespace pelloria {

class LookCode {
public:
    static constexpr std::string_view Prefix = "PL1.";
    // More parts than a figure can wear at once (one per sub-type and per face decoration).
    static constexpr int MaxParts = 48;

    struct Result {
        std::optional<SaveData::Character> look;  // parts, colour ids and colours only
        std::string error;
    };

    static std::string Encode(const SaveData::Character& look);
    static Result Decode(std::string_view code);
};

}  // namespace pelloria
