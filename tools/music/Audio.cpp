/*
 * Reads, builds, measures and writes audio held as interleaved float samples, where frame f of
 * channel c sits at f * channels + c. ReadRawFloat, ReadWav, FoldLoop and SynthesizeClick each
 * produce a Pcm, ApplyGain scales one in place, and WriteWav16 stores one as 16-bit. LevelGain
 * only computes a factor, and it has to see the folded loop, because folding adds samples together
 * and so changes both level and peak. Analyse and BandShares share one spectrum routine and leave
 * the audio untouched. Nothing is kept between calls, and read and write failures come back
 * through the error string.
 */
#include "music/Audio.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <numbers>

namespace pelloria::music {

namespace {

// Builds the value from single bytes, so neither alignment nor the host's byte order matters. The
// casts keep the shift by 24 unsigned.
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The error string is set only when the file cannot be opened; an empty file gives an empty
// vector.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Copies the bit pattern instead of casting the pointer, which would break aliasing and alignment
// rules.
float ReadFloat(const uint8_t* p) {
    uint32_t bits = Le32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// In-place radix-2 transform; the size must be a power of two. The result is not scaled by n, so
// it suits ratios rather than absolute levels.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting upwards from the top bit. For n = 8,
    // index 1 swaps with 4 and 3 with 6. The i < j test swaps each pair once; without it the
    // second visit would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 into ones of len, so the lengths must grow from 2
    // up to n.
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2 * std::numbers::pi / static_cast<double>(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Takes the samples of all channels together. A range running past the end is cut short, and an
// empty one gives 0 instead of dividing by zero.
double Rms(const Pcm& pcm, int64_t firstFrame, int64_t frames) {
    double sum = 0;
    const size_t begin = static_cast<size_t>(firstFrame * pcm.channels);
    const size_t end = std::min(pcm.samples.size(), static_cast<size_t>((firstFrame + frames) * pcm.channels));
    if (end <= begin) return 0;
    for (size_t i = begin; i < end; ++i) sum += double{pcm.samples[i]} * pcm.samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

}  // namespace

// The floor of -200 keeps silence finite and meets the formula exactly at 1e-10. An amplitude of
// 0.5 gives about -6.02.
double ToDb(double amplitude) { return amplitude > 1e-10 ? 20 * std::log10(amplitude) : -200; }

std::optional<Pcm> ReadRawFloat(const std::string& path, int channels, int sampleRate, std::string& error) {
    auto bytes = ReadAll(path, error);
    if (!bytes) return std::nullopt;
    Pcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    // Rounds down to whole frames: 30 bytes of stereo hold 7 floats, of which 6 are kept. The
    // channel count must not be zero.
    size_t count = bytes->size() / 4 / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    pcm.samples.resize(count);
    for (size_t i = 0; i < count; ++i) pcm.samples[i] = ReadFloat(bytes->data() + 4 * i);
    return pcm;
}

// Walks the chunks until the first "data" chunk, skipping unknown ones. The "fmt " chunk has to
// come earlier, since the samples cannot be decoded without it.
std::optional<Pcm> ReadWav(const std::string& path, std::string& error) {
    auto data = ReadAll(path, error);
    if (!data) return std::nullopt;
    const auto& b = *data;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        error = path + ": not a WAV file";
        return std::nullopt;
    }
    Pcm pcm;
    int format = 0, bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = Le32(&b[pos + 4]);
        const uint8_t* body = &b[pos + 8];
        // A chunk that claims more than the file holds is cut to the bytes present, so a truncated
        // recording still gives its whole frames.
        size_t avail = std::min<size_t>(size, b.size() - pos - 8);
        if (!std::memcmp(&b[pos], "fmt ", 4) && avail >= 16) {
            format = Le16(body);
            pcm.channels = Le16(body + 2);
            pcm.sampleRate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            // 0xFFFE marks the extensible header, where the real format code is the first two
            // bytes of the sub-format at offset 24.
            if (format == 0xFFFE && avail >= 26) format = Le16(body + 24);
            haveFormat = true;
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            if (!haveFormat || pcm.channels < 1 || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
                error = path + ": only 16-bit PCM and 32-bit float WAV files are read";
                return std::nullopt;
            }
            size_t width = static_cast<size_t>(bits / 8);
            size_t count = avail / width / static_cast<size_t>(pcm.channels) * static_cast<size_t>(pcm.channels);
            pcm.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
                pcm.samples[i] = format == 1 ? static_cast<int16_t>(Le16(body + 2 * i)) / 32768.0f
                                             : ReadFloat(body + 4 * i);
            }
            return pcm;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 14 bytes.
        pos += 8 + size + (size & 1);
    }
    error = path + ": WAV file has no data";
    return std::nullopt;
}

bool WriteWav16(const std::string& path, const Pcm& pcm, std::string& error) {
    std::vector<uint8_t> out;
    const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size omits its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    PutLe32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint16_t>(pcm.channels));
    PutLe32(out, static_cast<uint32_t>(pcm.sampleRate));
    PutLe32(out, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    PutLe16(out, static_cast<uint16_t>(pcm.channels * 2));
    PutLe16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe32(out, dataBytes);
    for (float s : pcm.samples) {
        // Clamping comes first, because a sample beyond full scale would otherwise wrap round in
        // the 16-bit cast and flip its sign.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

// Adds whatever rings on past the loop's end onto its start, so the tail sounds when the loop
// repeats. With loopFrames 8, frames 8 and 9 of a 10-frame render land on frames 0 and 1. A
// shorter render leaves silence at the end. Sums are not limited and may pass 1.
Pcm FoldLoop(const Pcm& render, int64_t loopFrames) {
    Pcm out;
    out.sampleRate = render.sampleRate;
    out.channels = render.channels;
    const size_t period = static_cast<size_t>(loopFrames * render.channels);
    out.samples.assign(period, 0.0f);
    if (period == 0) return out;
    for (size_t i = 0; i < render.samples.size(); ++i) out.samples[i % period] += render.samples[i];
    return out;
}

// Returns the gain that reaches the target RMS, or a smaller one if the peak would pass the
// ceiling. With RMS 0.05, peak 0.6, target -20 dB and ceiling -1 dB, the first gain is 2 and the
// second about 1.49, so 1.49 wins. Silence gets 1.
double LevelGain(const Pcm& pcm, double targetDb, double ceilingDb) {
    double rms = Rms(pcm, 0, pcm.Frames());
    double peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, double{std::fabs(s)});
    if (rms <= 0 || peak <= 0) return 1;
    double gain = std::pow(10.0, targetDb / 20) / rms;
    return std::min(gain, std::pow(10.0, ceilingDb / 20) / peak);
}

void ApplyGain(Pcm& pcm, double gain) {
    for (float& s : pcm.samples) s = static_cast<float>(s * gain);
}

Pcm SynthesizeClick(int sampleRate) {
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    const double length = 0.07, fade = 0.006;
    const auto frames = static_cast<size_t>(length * sampleRate);
    pcm.samples.resize(frames);
    double phase = 0, noiseLow = 0;
    // The fixed seed makes the click identical on each run at a given rate. It must not be zero,
    // or the xorshift steps would yield only zeros.
    uint32_t noise = 0x9E3779B9u;
    const double dt = 1.0 / sampleRate;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) * dt;
        // A bubble-like pop: a sine falling from about 1.7 kHz, a quick swell and a short decay.
        const double freq = 640 + 1100 * std::exp(-t / 0.009);
        // The phase is summed step by step because the frequency changes; computing it from t and
        // the current frequency alone would bend the pitch.
        phase += 2 * std::numbers::pi * freq * dt;
        const double body = std::sin(phase) * (1 - std::exp(-t / 0.0006)) * std::exp(-t / 0.012);
        // A soft touch of filtered noise at the very start gives the press its contact.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
        // One-pole low-pass: each step moves a quarter of the way towards the new noise value.
        noiseLow += 0.25 * (white - noiseLow);
        const double tick = noiseLow * (1 - std::exp(-t / 0.0003)) * std::exp(-t / 0.0015) * 0.35;
        double s = body + tick;
        const double toEnd = length - t;
        // Half-cosine fade over the last 6 ms, from 1 down to nearly 0, so the cut end adds no
        // click of its own.
        if (toEnd < fade) s *= 0.5 - 0.5 * std::cos(std::numbers::pi * toEnd / fade);
        pcm.samples[i] = static_cast<float>(s);
    }
    double peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, double{std::fabs(s)});
    ApplyGain(pcm, 0.5 / peak);
    return pcm;
}

// Compares the bend at the seam with the worst bend nearby, so rough material is allowed a rougher
// seam. A nearError of 0.01 sets the limit at 0.016. The added 0.001 keeps near-silent edges from
// being reported over tiny differences.
bool SeamJumps(const Analysis& a) { return a.seamError > 1.5 * a.nearError + 0.001; }

namespace {
// Must stay a power of two for Fft. It also sets the bin width: about 11.7 Hz at 48000 Hz.
constexpr size_t kSpectrumSize = 4096;

std::vector<double> AveragePower(const Pcm& pcm) {
    // Average power spectrum of up to 48 Hann windows spread over the file; a file shorter than
    // one window (the click) is one window, padded with silence.
    constexpr size_t n = kSpectrumSize;
    const int64_t frames = pcm.Frames();
    const int ch = pcm.channels;
    const size_t span = static_cast<size_t>(std::min<int64_t>(frames, static_cast<int64_t>(n)));
    std::vector<double> power(n / 2, 0.0);
    const int64_t windows = std::clamp<int64_t>(frames / static_cast<int64_t>(n), 1, 48);
    for (int64_t w = 0; w < windows; ++w) {
        // Spreads the starts evenly from frame 0 to the last full window. 48000 frames give 11
        // windows about 4390 frames apart. A single window starts at 0, with the max avoiding a
        // division by zero.
        const int64_t start = (frames - static_cast<int64_t>(span)) * w / std::max<int64_t>(1, windows - 1);
        std::vector<std::complex<double>> buf(n);
        for (size_t k = 0; k < span; ++k) {
            double mono = 0;
            for (int c = 0; c < ch; ++c) mono += pcm.samples[static_cast<size_t>((start + static_cast<int64_t>(k)) * ch + c)];
            double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(span - 1));
            buf[k] = mono / ch * hann;
        }
        Fft(buf);
        // Real input mirrors its spectrum, so the lower half suffices. Powers are summed without
        // dividing by the window count, which cancels out once callers divide by the total.
        for (size_t k = 0; k < n / 2; ++k) power[k] += std::norm(buf[k]);
    }
    return power;
}
}  // namespace

Analysis Analyse(const Pcm& pcm) {
    Analysis a;
    const int64_t frames = pcm.Frames();
    const int ch = pcm.channels;
    // Steps and the window formula need at least two frames; anything shorter returns the Analysis
    // as constructed.
    if (frames < 2) return a;
    a.seconds = static_cast<double>(frames) / pcm.sampleRate;
    double peak = 0;
    for (float s : pcm.samples) {
        peak = std::max(peak, double{std::fabs(s)});
        // The threshold is the value a full-scale 16-bit sample has after ReadWav, so those count
        // as clipped. Samples are counted, not frames.
        if (std::fabs(s) >= 32767.0f / 32768.0f) ++a.clipped;
    }
    a.peakDb = ToDb(peak);
    a.rmsDb = ToDb(Rms(pcm, 0, frames));

    double quietest = 1e9;
    // Only whole seconds are measured, and a shorter remainder is ignored. Audio under one second
    // leaves the 1e9 marker, and the overall RMS is used instead.
    for (int64_t f = 0; f + pcm.sampleRate <= frames; f += pcm.sampleRate) {
        quietest = std::min(quietest, Rms(pcm, f, pcm.sampleRate));
    }
    a.quietestSecondDb = quietest < 1e9 ? ToDb(quietest) : a.rmsDb;

    std::vector<float> steps;
    steps.reserve(pcm.samples.size());
    for (int64_t f = 1; f < frames; ++f) {
        for (int c = 0; c < ch; ++c) {
            steps.push_back(std::fabs(pcm.samples[static_cast<size_t>(f * ch + c)] -
                                      pcm.samples[static_cast<size_t>((f - 1) * ch + c)]));
        }
    }
    if (!steps.empty()) {
        // Picks the 99.9th percentile, so a few extreme steps do not set the figure: of 1001 steps
        // it takes index 999. nth_element finds it without a full sort.
        auto nth = steps.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(steps.size() - 1) * 0.999);
        std::nth_element(steps.begin(), nth, steps.end());
        a.stepP999 = *nth;
    }
    for (int c = 0; c < ch; ++c) {
        a.seamStep = std::max(a.seamStep, double{std::fabs(pcm.samples[static_cast<size_t>(c)] -
                                                           pcm.samples[static_cast<size_t>((frames - 1) * ch + c)])});
    }
    const int64_t edge = std::min<int64_t>(frames, pcm.sampleRate / 100);
    // An edge is 10 ms. The length test keeps the stretches at the two ends well apart; shorter
    // audio skips the seam comparison.
    if (frames > 4 * edge) {
        for (int c = 0; c < ch; ++c) {
            // Frames counted round the loop, so frame -1 is the last one.
            auto at = [&](int64_t frame) {
                // The remainder of a negative number is negative in C++, hence the added frames:
                // with 100 frames, -1 becomes 99.
                return double{pcm.samples[static_cast<size_t>(((frame % frames + frames) % frames) * ch + c)]};
            };
            // Second difference: zero on a straight line and large at a jump or kink, so a steep
            // but smooth wave is not mistaken for a break.
            auto error = [&](int64_t f) { return std::fabs(at(f) - 2 * at(f - 1) + at(f - 2)); };
            // Only the differences ending at frames 0 and 1 span the seam. Those in the next line
            // start at 2 and -1, so they lie wholly inside the head or the tail.
            a.seamError = std::max({a.seamError, error(0), error(1)});
            for (int64_t f = 2; f < edge; ++f) a.nearError = std::max({a.nearError, error(f), error(-f + 1)});
        }
    }
    a.headDb = ToDb(Rms(pcm, 0, edge));
    a.tailDb = ToDb(Rms(pcm, frames - edge, edge));

    constexpr size_t n = kSpectrumSize;
    const std::vector<double> power = AveragePower(pcm);
    constexpr size_t kBands = std::size(kBandEdges) - 1;
    a.bandShare.assign(kBands, 0.0);
    double total = 0, weighted = 0;
    // Starts at 1 to leave out the constant offset. Power outside the bands still counts in the
    // total, so the shares may add up to less than 1.
    for (size_t k = 1; k < n / 2; ++k) {
        double hz = static_cast<double>(k) * pcm.sampleRate / n;
        total += power[k];
        weighted += power[k] * hz;
        for (size_t b = 0; b < kBands; ++b) {
            if (hz >= kBandEdges[b] && hz < kBandEdges[b + 1]) a.bandShare[b] += power[k];
        }
    }
    if (total > 0) {
        for (double& s : a.bandShare) s /= total;
        a.centroidHz = weighted / total;
    }
    return a;
}

// Gives the same shares as Analyse, but for the caller's own edges in Hz. Fewer than two edges
// give an empty list, and empty or silent audio gives zeros. A bin exactly on an edge belongs to
// the band that starts there.
std::vector<double> BandShares(const Pcm& pcm, const std::vector<double>& edges) {
    std::vector<double> share(edges.size() > 1 ? edges.size() - 1 : 0, 0.0);
    if (pcm.Frames() == 0 || share.empty()) return share;
    const std::vector<double> power = AveragePower(pcm);
    double total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * pcm.sampleRate / kSpectrumSize;
        total += power[k];
        for (size_t b = 0; b < share.size(); ++b) {
            if (hz >= edges[b] && hz < edges[b + 1]) share[b] += power[k];
        }
    }
    if (total > 0) {
        for (double& v : share) v /= total;
    }
    return share;
}

}  // namespace pelloria::music
