// The palette's colour maths: the nearest colour name (looked up once a frame while a slider is
// dragged) and a slider round trip.
#include <benchmark/benchmark.h>

#include "app/palette/ColorNames.h"
#include "app/palette/PaletteSliders.h"

namespace {

using pelloria::Color;
using pelloria::ColorNames;
using pelloria::PaletteSliders;

void BM_NearestColourName(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const Color c = PaletteSliders::ColorAt(i % 101, (i * 7) % 101, (i * 13) % 101);
        benchmark::DoNotOptimize(ColorNames::NearestKey(c));
        ++i;
    }
}
BENCHMARK(BM_NearestColourName);

void BM_SliderRoundTrip(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const Color c = PaletteSliders::ColorAt(i % 101, (i * 7) % 101, (i * 13) % 101);
        const pelloria::Hsv hsv = PaletteSliders::RGB2HSV(c.r, c.g, c.b);
        benchmark::DoNotOptimize(PaletteSliders::SliderPosition(hsv.h) + PaletteSliders::SliderPosition(hsv.s) +
                                 PaletteSliders::SliderPosition(hsv.v));
        ++i;
    }
}
BENCHMARK(BM_SliderRoundTrip);

}  // namespace

BENCHMARK_MAIN();
