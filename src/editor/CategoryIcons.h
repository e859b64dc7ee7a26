/*
 * Maps enumeration values to sprite names by position, so a list must keep the order of its
 * enumeration. At is the checked way in and works for any list length.
 */
#pragma once
// The tab icons of every selector, by enumeration value: sprite names of the interface atlas.
#include <array>
#include <string_view>

#include "data/Enums.h"

namespace pelloria {

class CategoryIcons {
public:
    static constexpr std::array<std::string_view, 9> PartsMain = {
        "tabicon_01", "tabicon_08", "tabicon_11", "tabicon_15", "tabicon_18",
        "tabicon_24", "tabicon_33", "tabicon_36", "tabicon_42",
    };
    // The length follows kPartsSubTypeCount: a name too many fails to compile, while a missing one
    // leaves an empty entry at the end.
    static constexpr std::array<std::string_view, kPartsSubTypeCount> PartsSub = {
        "tabicon_02", "tabicon_03", "tabicon_04", "tabicon_05", "tabicon_06", "tabicon_07", "tabicon_09",
        "tabicon_10", "tabicon_12", "tabicon_13", "tabicon_14", "tabicon_16", "tabicon_17", "tabicon_19",
        "tabicon_20", "tabicon_21", "tabicon_22", "tabicon_30", "tabicon_31", "tabicon_23", "tabicon_25",
        "tabicon_28", "tabicon_29", "tabicon_32", "tabicon_34", "tabicon_35", "tabicon_37", "tabicon_38",
        "tabicon_39", "tabicon_40", "tabicon_41", "tabicon_42",
    };
    static constexpr std::array<std::string_view, 5> BackgroundMain = {
        "tabicon_46", "tabicon_47", "tabicon_48", "tabicon_49", "tabicon_43",
    };
    static constexpr std::array<std::string_view, 3> StudioMain = {"tabicon_51", "tabicon_52", "tabicon_45"};
    static constexpr std::array<std::string_view, 2> PoseMain = {"tabicon_44", "tabicon_50"};

    // The icon at `value` of a list; empty outside it.
    template <std::size_t N>
    static std::string_view At(const std::array<std::string_view, N>& list, int value) {
        // For PoseMain, 1 gives "tabicon_50", while 2 and -1 give an empty view.
        return value >= 0 && static_cast<std::size_t>(value) < N ? list[static_cast<std::size_t>(value)] : std::string_view();
    }
};

}  // namespace pelloria
