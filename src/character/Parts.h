#pragma once
// How sub types map onto the skeleton: the base slot name of every PartsSubType, and the sub types
// shown under every main category (the editor's category buttons follow this order).
#include <array>
#include <span>
#include <string_view>

#include "data/Enums.h"

namespace pelloria {

class Parts {
public:
    // Indexed by PartsSubType value.
    static constexpr std::array<std::string_view, kPartsSubTypeCount> SlotNames = {
        "skin",           "eye",          "brow",          "mouth",           "deco",         "mustache",
        "hair_front",     "hair_back",    "top",           "outer",           "onepiece",     "skirt",
        "pants",          "hat",          "animal_ears",   "horn",            "acce_hair_deco", "acce_glasses",
        "acce_mask",      "acce_head_ring", "neck",        "acce_earring",    "glove",        "acce_ear_object",
        "sock",           "shoe",         "acce_bag",      "acce_etc",        "tail",         "wing",
        "cloak",          "hand_object",
    };

    static std::string_view SlotName(PartsSubType subType) {
        const auto i = static_cast<std::size_t>(subType);
        return i < SlotNames.size() ? SlotNames[i] : std::string_view();
    }
};

class PartsSubTypes {
public:
    static constexpr int kMainTypeCount = 9;
    // Indexed by PartsMainType value.
    static const std::array<std::span<const PartsSubType>, kMainTypeCount> SubTypes;
};

}  // namespace pelloria
