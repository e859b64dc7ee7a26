#pragma once
// Sample-level steps of baking a track: folding the rendered tail onto the loop start, levelling,
// WAV in and out, the synthesized click, and the figures that check a baked file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria::music {

struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved, full scale +-1
    int64_t Frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Interleaved 32-bit little-endian floats, as the synthesizer writes them in raw mode.
std::optional<Pcm> ReadRawFloat(const std::string& path, int channels, int sampleRate, std::string& error);
// 16-bit PCM or 32-bit float WAV.
std::optional<Pcm> ReadWav(const std::string& path, std::string& error);
bool WriteWav16(const std::string& path, const Pcm& pcm, std::string& error);

// The loop as it sounds when played over and over: everything rendered after `loopFrames`
// (release and reverb of the last bars) is added onto the start, period by period. The mix is
// linear, so the result joins its own start without a step.
Pcm FoldLoop(const Pcm& render, int64_t loopFrames);

// Gain that brings the RMS level to `targetDb`, lowered where the peak would pass `ceilingDb`.
double LevelGain(const Pcm& pcm, double targetDb, double ceilingDb);
void ApplyGain(Pcm& pcm, double gain);

// The interface click: a short, soft, falling pop (mono).
Pcm SynthesizeClick(int sampleRate);

struct Analysis {
    double seconds = 0;
    double peakDb = -200, rmsDb = -200;
    double quietestSecondDb = -200;  // RMS of the quietest whole second
    int64_t clipped = 0;             // samples at full scale
    double seamStep = 0;             // largest step between the last and first frame, per channel
    double stepP999 = 0;             // 99.9th percentile of steps between neighbouring samples
    // How far the first frames stray from where the last frames head (second-order linear
    // prediction across the seam), and the largest such error within 10 ms either side of it.
    // A cut wave leaves the prediction by the size of its jump; a smooth join does not.
    double seamError = 0;
    double nearError = 0;
    double headDb = -200, tailDb = -200;  // RMS of the first and last 10 ms
    double centroidHz = 0;
    std::vector<double> bandShare;   // share of energy per band of kBandEdges, sums to 1
};
inline constexpr double kBandEdges[] = {0, 150, 500, 2000, 6000, 24000};

Analysis Analyse(const Pcm& pcm);
// Share of energy per band between neighbouring `edges` (Hz, ascending), from the same averaged
// spectrum as Analyse; sums to 1 when the edges span 0 to half the sample rate.
std::vector<double> BandShares(const Pcm& pcm, const std::vector<double>& edges);

// The join of a loop is heard as a click when the wave strays from its course there more than it
// does right beside it.
bool SeamJumps(const Analysis& a);

double ToDb(double amplitude);

}  // namespace pelloria::music
