// Colour names: CIEDE2000 as published, and the nearest named colour of our table.
#include <gtest/gtest.h>

#include <cmath>

#include "app/palette/ColorNames.h"

namespace pelloria {
namespace {

struct Pair {
    Lab x, y;
    double deltaE;
};

TEST(ColorNames, DeltaE2000MatchesThePublishedPairs) {
    // Pairs from the reference data set that accompanies the formula's implementation notes:
    // they walk through the hue wrap-around, the blue rotation term and near-neutral greys.
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ColorNames::DeltaE2000(p.x, p.y), p.deltaE, 1e-4) << p.y.L << " " << p.y.a << " " << p.y.b;
        EXPECT_NEAR(ColorNames::DeltaE2000(p.y, p.x), p.deltaE, 1e-4);
    }
}

TEST(ColorNames, ToLabOfWhiteAndBlack) {
    const Lab white = ColorNames::ToLab({1, 1, 1, 1});
    EXPECT_NEAR(white.L, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-2);
    EXPECT_NEAR(white.b, 0.0, 1e-2);
    EXPECT_NEAR(ColorNames::ToLab({0, 0, 0, 1}).L, 0.0, 1e-9);
}

TEST(ColorNames, ColoursTakeTheNameAPlayerWouldGiveThem) {
    const struct {
        Color rgb;
        const char* key;
    } cases[] = {
        {{1, 1, 1, 1}, "ColourName/White"},
        {{0.1f, 0.1f, 0.1f, 1}, "ColourName/Black"},
        {{0.85f, 0.13f, 0.18f, 1}, "ColourName/Red"},
        {{1.0f, 0.62f, 0.77f, 1}, "ColourName/Pink"},
        {{0.18f, 0.43f, 0.88f, 1}, "ColourName/Blue"},
        // Out of range and not a number are read as the nearest colour there is.
        {{2.0f, 2.0f, 2.0f, 1}, "ColourName/White"},
        {{std::nanf(""), 0.0f, 0.0f, 1}, "ColourName/Black"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorNames::NearestKey(c.rgb), c.key) << c.key;
}

}  // namespace
}  // namespace pelloria
