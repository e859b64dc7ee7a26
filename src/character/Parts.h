#pragma once
// How sub types map onto the skeleton: the base slot name of every PartsSubType, and the sub types
// shown under every main category (the editor's category buttons follow this order).
#include <array>
#include <span>
#include <string_view>

#include "data/Enums.h"
#include "data/PartsData.h"

namespace pelloria {

class Parts {
public:
    // The slot a sub type's parts go into by default; the one list the tables are checked with.
    static std::string_view SlotName(PartsSubType subType) { return PartsData::BaseSlotName(subType); }
};

class PartsSubTypes {
public:
    static constexpr int kMainTypeCount = 9;
    // Indexed by PartsMainType value.
    static const std::array<std::span<const PartsSubType>, kMainTypeCount> SubTypes;
};

}  // namespace pelloria
