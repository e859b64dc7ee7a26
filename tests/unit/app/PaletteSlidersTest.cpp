// The palette's colour maths: sliders of whole numbers 0 to 100 over hue, saturation and value.
#include <gtest/gtest.h>

#include "app/palette/PaletteSliders.h"

namespace pelloria {
namespace {

struct SliderCase {
    Color rgb;
    int h, s, v;
};

TEST(PaletteSliders, ColoursShowAtTheirSliderPositions) {
    const SliderCase cases[] = {
        {{1, 0, 0, 1}, 0, 100, 100},
        {{0, 0, 1, 1}, 66, 100, 100},
        {{0, 0, 0, 1}, 0, 0, 0},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 50},
        {{0.29f, 0.29f, 0.29f, 1}, 0, 0, 29},  // 0.29 × 100 is 28.999… in floats
    };
    for (const SliderCase& c : cases) {
        const Hsv hsv = PaletteSliders::RGB2HSV(c.rgb.r, c.rgb.g, c.rgb.b);
        EXPECT_EQ(PaletteSliders::SliderPosition(hsv.h), c.h) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_EQ(PaletteSliders::SliderPosition(hsv.s), c.s);
        EXPECT_EQ(PaletteSliders::SliderPosition(hsv.v), c.v);
    }
}

TEST(PaletteSliders, HueAtTheTopIsHueAtTheBottom) {
    EXPECT_EQ(PaletteSliders::ColorAt(100, 80, 90), PaletteSliders::ColorAt(0, 80, 90));
}

TEST(PaletteSliders, EverySliderPositionReadsBackUnchanged) {
    // A colour made by the sliders, shown on them again, must not creep by one step: where hue or
    // saturation mean nothing (no saturation, black) they read as 0.
    int drifted = 0;
    for (int h = 0; h <= 100; ++h) {
        for (int s = 0; s <= 100; ++s) {
            for (int v = 0; v <= 100; ++v) {
                const Color c = PaletteSliders::ColorAt(h, s, v);
                const Hsv hsv = PaletteSliders::RGB2HSV(c.r, c.g, c.b);
                const int wantH = (s == 0 || v == 0 || h == 100) ? 0 : h;
                const int wantS = v == 0 ? 0 : s;
                if (PaletteSliders::SliderPosition(hsv.h) != wantH || PaletteSliders::SliderPosition(hsv.s) != wantS ||
                    PaletteSliders::SliderPosition(hsv.v) != v) {
                    if (++drifted <= 5) ADD_FAILURE() << "drift at " << h << "," << s << "," << v;
                }
            }
        }
    }
    EXPECT_EQ(drifted, 0);
}

TEST(PaletteSliders, OutOfRangeFractionsStayOnTheSlider) {
    EXPECT_EQ(PaletteSliders::SliderPosition(-0.5f), 0);
    EXPECT_EQ(PaletteSliders::SliderPosition(7.0f), 100);
    EXPECT_EQ(PaletteSliders::SliderPosition(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace pelloria
