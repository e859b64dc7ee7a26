#pragma once
// A colour as placed entities store it: four floats r, g, b, a in "colorStore".
#include <array>

#include "data/Color.h"

namespace pelloria {

struct SerializableColor {
    std::array<float, 4> colorStore{1.0f, 1.0f, 1.0f, 1.0f};

    SerializableColor() = default;
    explicit SerializableColor(const Color& c) : colorStore{c.r, c.g, c.b, c.a} {}
    Color ToColor() const { return Color{colorStore[0], colorStore[1], colorStore[2], colorStore[3]}; }

    friend bool operator==(const SerializableColor&, const SerializableColor&) = default;
};

}  // namespace pelloria
