// Baking a loop: folding the render tail onto the start, the seam figure, WAV files, the click.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TempDir.h"
#include "music/Audio.h"

namespace pelloria::music {
namespace {

// Samples are interleaved, so {1, 10, 2, 20} with two channels is two frames.
Pcm Make(int channels, std::vector<float> samples) {
    Pcm p;
    p.channels = channels;
    p.samples = std::move(samples);
    return p;
}

struct FoldCase {
    const char* name;
    Pcm render;
    int64_t loopFrames;
    std::vector<float> folded;
};

class LoopFold : public testing::TestWithParam<FoldCase> {};

TEST_P(LoopFold, AddsEachPeriodOfTheTailOntoTheStart) {
    const FoldCase& c = GetParam();
    Pcm out = FoldLoop(c.render, c.loopFrames);
    EXPECT_EQ(out.channels, c.render.channels);
    // Exact float comparison holds because the inputs and their sums are small whole numbers,
    // which a float stores without rounding.
    EXPECT_EQ(out.samples, c.folded);
}

// Frame i of the render is added to frame i modulo loopFrames. With a loop of 3, the seven samples
// give 1+4+7 = 12, 2+5 = 7 and 3+6 = 9. In stereo the third frame (3, 30) lands on (1, 10) and
// gives (4, 40).
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopFold,
    testing::Values(FoldCase{"TailLongerThanOnePeriod", Make(1, {1, 2, 3, 4, 5, 6, 7}), 3, {12, 7, 9}},
                    FoldCase{"StereoKeepsChannelsApart", Make(2, {1, 10, 2, 20, 3, 30}), 2, {4, 40, 2, 20}},
                    FoldCase{"RenderShorterThanLoopIsPadded", Make(1, {1, 2}), 4, {1, 2, 0, 0}}),
    [](const testing::TestParamInfo<FoldCase>& i) { return i.param.name; });

// A note struck early in the loop that rings on past the loop end, as the synthesizer renders it.
Pcm RingingNote(int64_t frames, int64_t onset) {
    Pcm p;
    p.channels = 1;
    p.samples.assign(static_cast<size_t>(frames), 0.0f);
    for (int64_t i = onset; i < frames; ++i) {
        double t = static_cast<double>(i - onset);
        // The last factor raises the note gradually from zero, so its onset makes no step of its
        // own. The decay leaves about 8 % of the level 1500 frames after the onset.
        p.samples[static_cast<size_t>(i)] = static_cast<float>(
            0.8 * std::sin(2 * std::numbers::pi * t / 37.3) * std::exp(-t / 600) * (1 - std::exp(-t / 20)));
    }
    return p;
}

TEST(LoopSeam, FoldedLoopJoinsWhereCuttingAtTheBarLineJumps) {
    const int64_t loop = 2000;
    // At frame 2000 the note still swings by about 0.07 while the loop opens with silence, so a
    // plain cut jumps. By frame 8000 it has faded to almost nothing, so the end of the folded tail
    // adds no new step.
    Pcm render = RingingNote(4 * loop, 500);

    Pcm cut = render;
    cut.samples.resize(static_cast<size_t>(loop));
    Analysis a = Analyse(cut);
    EXPECT_TRUE(SeamJumps(a)) << a.seamError << " beside " << a.nearError;

    Analysis folded = Analyse(FoldLoop(render, loop));
    EXPECT_FALSE(SeamJumps(folded)) << folded.seamError << " beside " << folded.nearError;
}

TEST(Wav, SixteenBitRoundTrip) {
    test::TempDir dir;
    const std::string path = dir.Path() + "/a.wav";
    Pcm in = Make(2, {0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f});
    in.sampleRate = 22050;
    std::string error;
    ASSERT_TRUE(WriteWav16(path, in, error)) << error;
    auto out = ReadWav(path, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->channels, 2);
    EXPECT_EQ(out->sampleRate, 22050);
    ASSERT_EQ(out->samples.size(), in.samples.size());
    // The tolerance is one 16-bit step, since writing rounds each sample; 1 and -1 cover both ends
    // of the range.
    for (size_t i = 0; i < in.samples.size(); ++i) EXPECT_NEAR(out->samples[i], in.samples[i], 1.0 / 32767) << i;
}

TEST(Wav, NotAWavFileIsNamed) {
    test::TempDir dir;
    const std::string path = dir.Path() + "/b.wav";
    std::string error;
    ASSERT_TRUE(WriteWav16(path, Make(1, {}), error));
    {
        // Opening with "wb" empties the file first, so nothing of the valid header stays. It must
        // be closed before ReadWav, or the text could still sit in the stream's buffer.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("not a sound", f);
        std::fclose(f);
    }
    EXPECT_FALSE(ReadWav(path, error));
    EXPECT_EQ(error, path + ": not a WAV file");
}

TEST(Levels, GainReachesTheTargetUnlessThePeakWouldPassTheCeiling) {
    Pcm quiet = Make(1, {0.1f, -0.1f, 0.1f, -0.1f});  // RMS and peak -20 dBFS
    // The gain is target minus RMS, capped at ceiling minus peak. Reaching -18 needs 2 dB and
    // keeps the peak below -1. Reaching -6 would need 14 dB, but the peak may only rise from -20
    // to -10, so 10 dB is the result.
    EXPECT_NEAR(ToDb(LevelGain(quiet, -18, -1)), 2.0, 1e-4);
    EXPECT_NEAR(ToDb(LevelGain(quiet, -6, -10)), 10.0, 1e-4);
}

TEST(Click, ShortSoftAndSilentAtBothEnds) {
    Pcm click = SynthesizeClick(44100);
    Analysis a = Analyse(click);
    EXPECT_EQ(click.channels, 1);
    EXPECT_LT(a.seconds, 0.2);
    EXPECT_LE(a.peakDb, -5.9);
    EXPECT_EQ(a.clipped, 0);
    // An end away from zero would be heard as an extra step when playback starts or stops.
    EXPECT_LT(std::fabs(click.samples.front()), 0.01);
    EXPECT_LT(std::fabs(click.samples.back()), 0.01);
}

TEST(Bands, EachToneLandsInItsBandAndTheSharesOfAMixFollowTheirPower) {
    auto tones = [](std::vector<std::pair<double, double>> parts) {  // (Hz, amplitude)
        Pcm pcm;
        pcm.channels = 2;
        for (int i = 0; i < 44100; ++i) {
            double v = 0;
            for (auto [hz, amp] : parts) v += amp * std::sin(2 * std::numbers::pi * hz * i / 44100.0);
            pcm.samples.push_back(static_cast<float>(v));
            pcm.samples.push_back(static_cast<float>(v));
        }
        return pcm;
    };
    const std::vector<double> edges = {0, 150, 2000, 6000, 22050};
    struct Case {
        double hz;
        size_t band;
    };
    for (const Case k : {Case{80, 0}, Case{1000, 1}, Case{3000, 2}, Case{9000, 3}}) {
        const std::vector<double> share = BandShares(tones({{k.hz, 0.5}}), edges);
        ASSERT_EQ(share.size(), 4u);
        EXPECT_GT(share[k.band], 0.98) << k.hz << " Hz";
    }
    // Amplitudes 0.4 and 0.2: powers 4 : 1.
    const std::vector<double> mix = BandShares(tones({{1000, 0.4}, {3000, 0.2}}), edges);
    // Power follows the square of the amplitude: 0.16 / (0.16 + 0.04) = 0.8.
    EXPECT_NEAR(mix[1], 0.8, 0.02);
    EXPECT_NEAR(mix[2], 0.2, 0.02);
    // With no samples the total power is zero, and the share must be 0 rather than the NaN of 0 /
    // 0, which would fail this comparison.
    EXPECT_TRUE(BandShares(Pcm{}, edges)[0] == 0.0);
}

}  // namespace
}  // namespace pelloria::music
