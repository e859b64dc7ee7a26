#pragma once
// The game's music is written as short text scores (art/music/<Track>.txt) that this library turns
// into timed notes; Midi.h writes those as a standard MIDI file. The notation is described in
// docs/music.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria::music {

// Ticks per quarter note of every score and of the MIDI files written from them.
inline constexpr int kTicksPerQuarter = 480;
// General MIDI puts percussion on the tenth channel.
inline constexpr int kDrumChannel = 9;

struct Instrument {
    std::string name;
    int line = 0;
    int program = 0;  // General MIDI program, 0-based
    int bank = 0;
    int channel = 0;
    bool drums = false;
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    int chorus = 0;    // controller 93
    int center = 60;   // chord symbols are voiced in the octave around this pitch
    int gate = 90;     // percent of a note's written length that sounds
    int humanize = 0;  // +- velocity spread, the same on every bake
    bool straight = false;  // ignores the score's swing (pads, sustained strings)
};

struct Note {
    int64_t tick = 0;    // start, before swing
    int64_t length = 0;  // sounding length in ticks, before swing
    int pitch = 60;
    int velocity = 90;
    bool operator==(const Note&) const = default;
};

struct Control {
    int64_t tick = 0;
    int controller = 0;
    int value = 0;
    bool operator==(const Control&) const = default;
};

// One `part` block: an independent line of notes for one instrument. Several parts may share an
// instrument (melody and its harmony voice on one flute).
struct Voice {
    int instrument = 0;
    int line = 0;
    std::vector<Note> notes;
    std::vector<Control> controls;
};

// A chord of the score's `harmony` block, from `tick` until the next.
struct HarmonyChange {
    int64_t tick = 0;
    std::string symbol;
    std::vector<int> pitchClasses;
};

struct Score {
    std::string file;
    std::string title;
    double tempo = 120.0;  // quarter notes per minute
    int beatsPerBar = 4;
    int beatUnit = 4;
    int loopBars = 0;
    double tailSeconds = 4.0;  // rendered past the loop end and folded onto its start
    double loudness = -18.0;   // RMS level of the baked loop in dBFS
    int64_t swingUnit = 0;     // ticks of the swung note value (0: straight)
    int swingPercent = 50;     // share of a pair of swung notes given to the first
    std::vector<Instrument> instruments;
    std::vector<Voice> voices;
    std::vector<HarmonyChange> harmony;

    int64_t BarTicks() const { return int64_t{kTicksPerQuarter} * 4 * beatsPerBar / beatUnit; }
    int64_t LoopTicks() const { return BarTicks() * loopBars; }
    // The tempo as a MIDI file stores it; every duration in seconds derives from this value.
    int MicrosPerQuarter() const;
    double TicksToSeconds(int64_t ticks) const;
    int64_t TailTicks() const;
    // Frames of one loop at the given sample rate.
    int64_t LoopFrames(int sampleRate) const;
};

struct ParseResult {
    std::optional<Score> score;
    std::string error;  // "file:line: cause" when score is empty
};

ParseResult ParseScore(std::string_view text, std::string_view fileName);
ParseResult LoadScore(const std::string& path);
// The General MIDI note of a drum by the name the scores use ("cabasa" 69), none when unknown.
std::optional<int> DrumNoteNumber(std::string_view name);

}  // namespace pelloria::music
