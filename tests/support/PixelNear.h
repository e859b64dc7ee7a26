#pragma once
// Pixels read back from a drawing compared within a tolerance per channel: GL paths differ by a
// level or two.
#include <gtest/gtest.h>

#include "platform/render/Image.h"

namespace pelloria {

inline ::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance = 2) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << " want " << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a);
}

}  // namespace pelloria
