// pelloria-music: writes MIDI files from the text scores, folds rendered audio into seamless loops,
// synthesizes the click and checks baked files. scripts/bake-music drives it.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "music/Audio.h"
#include "music/Midi.h"
#include "music/Score.h"
#include "platform/core/Log.h"

using namespace pelloria;
using namespace pelloria::music;

namespace {

// Raw renders are read at this rate and loop lengths are counted in frames at it. `Check` compares
// a WAV's frame count with a count at this rate, so a loop baked at another rate fails there even
// when its seconds agree.
constexpr int kRate = 44100;
constexpr double kPeakCeilingDb = -1.0;

// Logs the parse error itself, so callers just return 1 on an empty result. The explicit move is
// needed because `r.score` is a member of a local, which a plain return would copy.
std::optional<Score> Load(const std::string& path) {
    ParseResult r = LoadScore(path);
    if (!r.score) Log::Error(r.error);
    return std::move(r.score);
}

// Filters the loaded score in place before encoding it. Both filters fail before `out` is opened,
// so a misspelled drum or instrument leaves an existing file untouched.
int WriteMidi(const std::string& scorePath, const std::string& out, const std::string& only, const std::string& drum) {
    auto score = Load(scorePath);
    if (!score) return 1;
    if (!drum.empty()) {
        // One drum of the kits alone (every other part and drum left out), to measure it against
        // the whole mix rendered the same way.
        const std::optional<int> note = DrumNoteNumber(drum);
        if (!note) {
            Log::Error(scorePath + ": no drum named '" + drum + "'");
            return 1;
        }
        auto& vs = score->voices;
        // Voices are dropped but `instruments` keeps its full list, because `Voice::instrument` is
        // an index into it and removing entries would shift the others.
        vs.erase(std::remove_if(vs.begin(), vs.end(),
                                [&](const Voice& v) { return !score->instruments[static_cast<size_t>(v.instrument)].drums; }),
                 vs.end());
        // The count runs over all the kits together: a drum part that never plays this drum stays
        // in the list with no notes, and the command fails when none of them plays it.
        size_t kept = 0;
        for (Voice& v : vs) {
            std::erase_if(v.notes, [&](const Note& n) { return n.pitch != *note; });
            kept += v.notes.size();
        }
        if (kept == 0) {
            Log::Error(scorePath + ": no part plays the drum '" + drum + "'");
            return 1;
        }
    }
    // Works on what `--drum` left, so the two options narrow each other. Naming a melodic
    // instrument here together with `--drum` ends in the error below, since its voices are already
    // gone.
    if (!only.empty()) {
        // One instrument alone, to hear or measure it by itself.
        auto& vs = score->voices;
        vs.erase(std::remove_if(vs.begin(), vs.end(),
                                [&](const Voice& v) { return score->instruments[static_cast<size_t>(v.instrument)].name != only; }),
                 vs.end());
        if (vs.empty()) {
            Log::Error(scorePath + ": no part plays '" + only + "'");
            return 1;
        }
    }
    auto bytes = EncodeMidi(BuildTracks(*score));
    std::ofstream file(out, std::ios::binary);
    // A failed open leaves the stream in a failed state, so this one test also catches a path that
    // can't be opened.
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error(out + ": cannot write");
        return 1;
    }
    size_t notes = 0;
    for (auto& v : score->voices) notes += v.notes.size();
    // The loop length comes from the bar count and tempo, which the filters don't touch, so a
    // single drum reports the same length as the full mix. At tempo 120, 16 bars of 4/4 are 16 *
    // 1920 = 30720 ticks, or 64 quarters, or 32.000 s.
    std::printf("%s: %d bars, %zu notes, loop %.3f s (%lld frames)\n", score->title.c_str(), score->loopBars, notes,
                score->TicksToSeconds(score->LoopTicks()), static_cast<long long>(score->LoopFrames(kRate)));
    return 0;
}

int FoldRender(const std::string& scorePath, const std::string& raw, const std::string& out) {
    auto score = Load(scorePath);
    if (!score) return 1;
    std::string error;
    auto render = ReadRawFloat(raw, 2, kRate, error);
    if (!render) {
        Log::Error(error);
        return 1;
    }
    const int64_t loop = score->LoopFrames(kRate);
    // A render of exactly the loop's length passes and is reported with 0 tail frames. Anything
    // longer counts as tail.
    if (render->Frames() < loop) {
        Log::Error(raw + ": the render is shorter than the loop (" + std::to_string(render->Frames()) + " of " +
                   std::to_string(loop) + " frames)");
        return 1;
    }
    Pcm pcm = FoldLoop(*render, loop);
    // The gain is worked out after folding, because the tail added onto the start changes the
    // level and peak of what will be heard.
    double gain = LevelGain(pcm, score->loudness, kPeakCeilingDb);
    ApplyGain(pcm, gain);
    if (!WriteWav16(out, pcm, error)) {
        Log::Error(error);
        return 1;
    }
    // Measured after the gain is applied, so the printed rms and peak describe the levelled loop
    // rather than the render.
    Analysis a = Analyse(pcm);
    std::printf("%s: folded %lld tail frames, gain %+.1f dB, rms %.1f dBFS, peak %.1f dBFS\n", out.c_str(),
                static_cast<long long>(render->Frames() - loop), ToDb(gain), a.rmsDb, a.peakDb);
    return 0;
}

int WriteClick(const std::string& out) {
    std::string error;
    if (!WriteWav16(out, SynthesizeClick(kRate), error)) {
        Log::Error(error);
        return 1;
    }
    return 0;
}

// Pitch 60 gives "c4" (60 % 12 = 0, 60 / 12 - 1 = 4) and 70 gives "bb4". The pitch must not be
// negative, or the remainder would index before the table.
std::string PitchName(int pitch) {
    static const char* kNames[] = {"c", "c#", "d", "eb", "e", "f", "f#", "g", "ab", "a", "bb", "b"};
    return kNames[pitch % 12] + std::to_string(pitch / 12 - 1);
}

// Bars and beats count from 1, and a trailing "+" marks a tick between beats. In 4/4, tick 4560 is
// "bar 3 beat 2+": 4560 / 1920 = 2, the remainder 720 / 480 = 1, and 240 ticks are left over.
std::string Where(const Score& s, int64_t tick) {
    const int64_t beat = kTicksPerQuarter * 4 / s.beatUnit;
    return "bar " + std::to_string(tick / s.BarTicks() + 1) + " beat " +
           std::to_string(tick % s.BarTicks() / beat + 1) + (tick % beat ? "+" : "");
}

// A composer's aid: long notes on a beat that are not in the chord, and semitone rubs between
// parts. Neither is always wrong; both are worth a second look.
int Lint(const std::string& path) {
    auto score = Load(path);
    if (!score) return 1;
    const Score& s = *score;
    const int64_t beat = kTicksPerQuarter * 4 / s.beatUnit;
    // Keeps the last change at or before `tick`, which relies on `harmony` being in time order.
    // Null means no chord has started yet, or the score has no harmony.
    auto chordAt = [&](int64_t tick) -> const HarmonyChange* {
        const HarmonyChange* found = nullptr;
        for (auto& h : s.harmony) {
            if (h.tick <= tick) found = &h;
        }
        return found;
    };
    int remarks = 0;
    for (size_t vi = 0; vi < s.voices.size(); ++vi) {
        const Voice& v = s.voices[vi];
        const Instrument& ins = s.instruments[static_cast<size_t>(v.instrument)];
        // A drum's pitch selects a percussion sound, so comparing it with chords or other parts
        // would mean nothing.
        if (ins.drums) continue;
        for (const Note& n : v.notes) {
            const HarmonyChange* h = chordAt(n.tick);
            // Notes before the first chord, off the beat or shorter than a fifth of a beat are
            // passed over. With a beat of 480 ticks, a length of 96 is judged and 95 is not.
            if (!h || n.tick % beat || n.length < beat / 5) continue;
            if (std::find(h->pitchClasses.begin(), h->pitchClasses.end(), n.pitch % 12) == h->pitchClasses.end()) {
                std::printf("%s: %s %s is not in %s\n", Where(s, n.tick).c_str(), ins.name.c_str(),
                            PitchName(n.pitch).c_str(), h->symbol.c_str());
                ++remarks;
            }
        }
        // Starting at `vi + 1` compares each pair of parts once and never a part with itself. Two
        // parts sharing an instrument are still compared.
        for (size_t wi = vi + 1; wi < s.voices.size(); ++wi) {
            const Voice& w = s.voices[wi];
            if (s.instruments[static_cast<size_t>(w.instrument)].drums) continue;
            for (const Note& a : v.notes) {
                for (const Note& b : w.notes) {
                    // The common stretch of the two notes, zero or negative when they don't meet.
                    // Notes at 0-480 and 240-720 overlap by 480 - 240 = 240 ticks, just enough to
                    // count with a beat of 480.
                    int64_t overlap = std::min(a.tick + a.length, b.tick + b.length) - std::max(a.tick, b.tick);
                    // Octaves are dropped, so 60 against 73 (13 % 12 = 1) counts like 60 against
                    // 61. An interval of 11, such as 60 against 71, is the same clash turned over.
                    int interval = std::abs(a.pitch - b.pitch) % 12;
                    if (overlap >= beat / 2 && (interval == 1 || interval == 11)) {
                        // The later of the two starts is where the notes first sound together.
                        std::printf("%s: %s %s rubs against %s %s\n", Where(s, std::max(a.tick, b.tick)).c_str(),
                                    ins.name.c_str(), PitchName(a.pitch).c_str(),
                                    s.instruments[static_cast<size_t>(w.instrument)].name.c_str(),
                                    PitchName(b.pitch).c_str());
                        ++remarks;
                    }
                }
            }
        }
    }
    std::printf("%s: %d remarks\n", path.c_str(), remarks);
    // Remarks don't affect the exit status; only a score that can't be loaded makes this command
    // fail.
    return 0;
}

// The defaults accept lengths from 0 to 3600 s. An empty `score` skips the comparison with a loop
// length.
struct CheckOptions {
    std::string file;
    std::string score;
    bool loop = false;
    double minSeconds = 0, maxSeconds = 3600;
};

int Check(const CheckOptions& o) {
    std::string error;
    auto pcm = ReadWav(o.file, error);
    if (!pcm) {
        Log::Error(error);
        return 1;
    }
    Analysis a = Analyse(*pcm);
    std::printf("%s: %.3f s, %d ch, rms %.1f dBFS, peak %.1f dBFS, quietest second %.1f dBFS, centroid %.0f Hz\n",
                o.file.c_str(), a.seconds, pcm->channels, a.rmsDb, a.peakDb, a.quietestSecondDb, a.centroidHz);
    std::printf("  bands (Hz <150/<500/<2k/<6k/above):");
    for (double s : a.bandShare) std::printf(" %.0f%%", 100 * s);
    std::printf("\n");
    bool ok = true;
    // Records a fault and carries on, so one run reports all of them. Only an unreadable WAV or
    // score ends the check early.
    auto fail = [&](const std::string& why) {
        Log::Error(o.file + ": " + why);
        ok = false;
    };
    if (a.seconds < o.minSeconds) fail("shorter than " + std::to_string(o.minSeconds) + " s");
    if (a.seconds > o.maxSeconds) fail("longer than " + std::to_string(o.maxSeconds) + " s");
    if (a.clipped) fail(std::to_string(a.clipped) + " samples clip");
    if (a.centroidHz < 100 || a.centroidHz > 8000) fail("the spectrum is lopsided");
    if (!o.score.empty()) {
        auto score = Load(o.score);
        if (!score) return 1;
        // The match must be exact: a file one frame longer or shorter than the loop fails.
        if (pcm->Frames() != score->LoopFrames(kRate)) {
            fail("has " + std::to_string(pcm->Frames()) + " frames, the loop has " +
                 std::to_string(score->LoopFrames(kRate)));
        }
    }
    // The silence test sits under `--loop` too, so a file checked without that flag is not failed
    // for a quiet second.
    if (o.loop) {
        std::printf("  seam: step %.4f (99.9%% of all steps below %.4f), prediction error %.4f (within 10 ms "
                    "of it up to %.4f), first 10 ms %.1f dBFS, last 10 ms %.1f dBFS\n",
                    a.seamStep, a.stepP999, a.seamError, a.nearError, a.headDb, a.tailDb);
        if (SeamJumps(a)) fail("the loop seam jumps");
        if (a.quietestSecondDb < -50) fail("has a silent second");
    }
    return ok ? 0 : 1;
}

// A negative `to` means the end of the file, and empty `edges` selects the default bands.
struct BandOptions {
    std::string file;
    double from = 0, to = -1;
    std::vector<double> edges;
};

// Level (RMS, dBFS) of the stretch and its energy per band, so two renders (a drum alone and the
// mix) or two bakes (before and after) can be compared by number.
int PrintBands(const BandOptions& o) {
    std::string error;
    // The `.raw` suffix alone decides how the file is read. Channel count and rate are passed in
    // for raw files, while a WAV brings its own.
    std::optional<Pcm> pcm = o.file.ends_with(".raw") ? ReadRawFloat(o.file, 2, kRate, error) : ReadWav(o.file, error);
    if (!pcm) {
        Log::Error(error);
        return 1;
    }
    const int64_t frames = pcm->Frames();
    const int64_t a = std::clamp<int64_t>(static_cast<int64_t>(o.from * pcm->sampleRate), 0, frames);
    // The lower bound is `a`, so a stretch given backwards collapses to `b == a` and is refused
    // below, as is one starting past the end.
    const int64_t b = o.to < 0 ? frames : std::clamp<int64_t>(static_cast<int64_t>(o.to * pcm->sampleRate), a, frames);
    if (b <= a) {
        Log::Error(o.file + ": the stretch " + std::to_string(o.from) + " to " + std::to_string(o.to) + " s holds no sound");
        return 1;
    }
    Pcm part;
    part.sampleRate = pcm->sampleRate;
    part.channels = pcm->channels;
    // Samples are interleaved, so frame positions are multiplied by the channel count: in stereo
    // at 44100 Hz, 1.5 s is frame 66150 and sample 132300.
    part.samples.assign(pcm->samples.begin() + a * pcm->channels, pcm->samples.begin() + b * pcm->channels);
    std::vector<double> edges = o.edges.empty() ? std::vector<double>{150, 500, 2000, 6000} : o.edges;
    // Sorting lets the edges be given in any order. Adding 0 and half the sample rate closes the
    // outer bands, so the four default edges become six and bound five bands.
    std::sort(edges.begin(), edges.end());
    edges.insert(edges.begin(), 0.0);
    edges.push_back(part.sampleRate / 2.0);
    const std::vector<double> shares = BandShares(part, edges);
    std::printf("%s %.2f-%.2f s: rms %.1f dBFS", o.file.c_str(), static_cast<double>(a) / part.sampleRate,
                static_cast<double>(b) / part.sampleRate, Analyse(part).rmsDb);
    for (size_t i = 0; i + 1 < edges.size(); ++i) std::printf("  %g-%g Hz %.1f %%", edges[i], edges[i + 1], shares[i] * 100);
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Pelloria composer: scores to MIDI, renders to seamless loops"};
    // Exactly one subcommand must be given, which is why `main` can end in `Check` without testing
    // for it.
    app.require_subcommand(1);

    // The subcommands share these variables, since a single one is parsed per run. Options hold
    // references to them, so they must live until parsing is done.
    std::string score, out, raw;
    auto* midi = app.add_subcommand("midi", "write the MIDI file of a score");
    midi->add_option("score", score, "score file")->required();
    midi->add_option("out", out, "MIDI file to write")->required();
    std::string only, drum;
    midi->add_option("--only", only, "write only this instrument's parts");
    midi->add_option("--drum", drum, "write only this drum of the drum parts (a kit's name: cabasa, ride, ...)");

    BandOptions bo;
    auto* bands = app.add_subcommand("bands", "print the level and the share of energy per band of a stretch of a WAV or raw render");
    bands->add_option("file", bo.file, "WAV file, or raw stereo float render (.raw)")->required();
    bands->add_option("--from", bo.from, "start of the stretch, seconds");
    bands->add_option("--to", bo.to, "end of the stretch, seconds (default: the end)");
    bands->add_option("--edges", bo.edges, "band edges in Hz (default: 150 500 2000 6000)")->expected(1, 16);

    auto* loop = app.add_subcommand("loop", "fold a rendered score (raw stereo float) into its loop, levelled, as WAV");
    loop->add_option("score", score, "score file")->required();
    loop->add_option("render", raw, "raw render of the score's MIDI file")->required();
    loop->add_option("out", out, "WAV file to write")->required();

    auto* click = app.add_subcommand("click", "synthesize the interface click as WAV");
    click->add_option("out", out, "WAV file to write")->required();

    auto* lint = app.add_subcommand("lint", "point out notes off the harmony and semitone rubs between parts");
    lint->add_option("score", score, "score file")->required();

    CheckOptions co;
    auto* check = app.add_subcommand("check", "print the figures of a WAV file and fail on faults");
    check->add_option("file", co.file, "WAV file")->required();
    check->add_option("--score", co.score, "score whose loop length the file must have");
    check->add_flag("--loop", co.loop, "check the loop seam and for silence");
    check->add_option("--min-seconds", co.minSeconds, "shortest allowed length");
    check->add_option("--max-seconds", co.maxSeconds, "longest allowed length");

    // This macro returns from `main` on a parse error or a help request, so nothing below runs
    // with incomplete arguments.
    CLI11_PARSE(app, argc, argv);
    if (*midi) return WriteMidi(score, out, only, drum);
    if (*bands) return PrintBands(bo);
    if (*loop) return FoldRender(score, raw, out);
    if (*click) return WriteClick(out);
    if (*lint) return Lint(score);
    return Check(co);
}
