#pragma once
// Turns a parsed score into the tracks of a standard MIDI file (format 1) and encodes them.
#include <cstdint>
#include <string>
#include <vector>

#include "music/Score.h"

namespace pelloria::music {

struct MidiEvent {
    int64_t tick = 0;
    std::vector<uint8_t> bytes;  // status and data, or FF type length data for a meta event
    bool operator==(const MidiEvent&) const = default;
};

struct MidiTrack {
    std::vector<MidiEvent> events;  // in time order, the last one the end of the track
};

// Track 0 holds title, time signature and tempo; then one track per instrument in the order the
// score declares them. Every track ends at the loop end plus the score's tail, so the renderer
// keeps going while the last notes and the reverb die away.
std::vector<MidiTrack> BuildTracks(const Score& score);

std::vector<uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks);

// The tick a note written at `tick` is played at, after the score's swing.
int64_t SwingTick(const Score& score, int64_t tick);

}  // namespace pelloria::music
