#pragma once
// Human names for colours: our own table of named colours, each with an English and a Korean
// name, and the nearest of them to any colour by the CIEDE2000 colour difference in CIELAB.
#include <string>
#include <string_view>

#include "data/Color.h"

namespace pelloria {

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};

class ColorNames {
public:
    // sRGB (D65) to CIELAB.
    static Lab ToLab(const Color& rgb);
    static double DeltaE2000(const Lab& x, const Lab& y);
    // The translation key of the named colour nearest to this one ("ColourName/Crimson").
    static std::string NearestKey(const Color& rgb);
    // Its name in the language shown now.
    static std::string Name(const Color& rgb);
    static std::size_t Count();
};

}  // namespace pelloria
