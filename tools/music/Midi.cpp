/*
 * Turns a Score into MIDI tracks and the tracks into the bytes of a MIDI file. BuildTracks gathers
 * the voices of one instrument onto its channel, swings their ticks, settles notes that overlap on
 * the same key and sorts the outcome by time. EncodeMidi relies on that order, because it writes
 * the distance from one event to the next. Events hold ready-made MIDI bytes, so the encoder adds
 * just the headers, track lengths and delta times.
 */
#include "music/Midi.h"

#include <algorithm>
#include <map>

namespace pelloria::music {

namespace {

MidiEvent Meta(int64_t tick, uint8_t type, const std::vector<uint8_t>& data) {
    MidiEvent e{tick, {0xFF, type}};
    // Meta lengths are variable-length quantities; the texts we write stay under 128 bytes.
    size_t n = std::min<size_t>(data.size(), 127);
    e.bytes.push_back(static_cast<uint8_t>(n));
    e.bytes.insert(e.bytes.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    return e;
}

MidiEvent Text(int64_t tick, const std::string& s) { return Meta(tick, 0x03, {s.begin(), s.end()}); }

// The status carries its kind in the upper four bits and leaves the lower four clear for the
// channel: 0x90 on channel 2 becomes 0x92.
MidiEvent Channel(int64_t tick, int status, int channel, int a, int b) {
    return {tick, {static_cast<uint8_t>(status | channel), static_cast<uint8_t>(a), static_cast<uint8_t>(b)}};
}

MidiEvent Channel2(int64_t tick, int status, int channel, int a) {
    return {tick, {static_cast<uint8_t>(status | channel), static_cast<uint8_t>(a)}};
}

// Writes seven bits per byte, highest group first, with the top bit set on each byte but the last.
// The groups come out lowest first, hence the buffer that is emptied backwards. 480 becomes 83 60.
void PutVarLen(std::vector<uint8_t>& out, uint64_t v) {
    uint8_t buf[10];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

// MIDI files store numbers with the highest byte first, the reverse of WAV.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

int64_t SwingTick(const Score& score, int64_t tick) {
    if (score.swingUnit <= 0 || score.swingPercent == 50) return tick;
    const int64_t pair = score.swingUnit * 2;
    const int64_t base = tick - tick % pair, pos = tick % pair;
    // The first half of a pair is stretched to swingPercent of it and the second squeezed into the
    // rest. With a unit of 240 and 60 percent the split is at 288: tick 120 moves to 144, 240 to
    // 288 and 360 to 384, while 480 stays. Time keeps its order, so notes don't change places.
    const int64_t split = pair * score.swingPercent / 100;
    if (pos < score.swingUnit) return base + pos * split / score.swingUnit;
    return base + split + (pos - score.swingUnit) * (pair - split) / score.swingUnit;
}

std::vector<MidiTrack> BuildTracks(const Score& score) {
    const int64_t endTick = score.LoopTicks() + score.TailTicks();
    std::vector<MidiTrack> tracks;

    MidiTrack conductor;
    if (!score.title.empty()) conductor.events.push_back(Text(0, score.title));
    // The time signature event stores the beat unit as a power of two, so 8 is written as 3.
    uint8_t denominatorPower = 0;
    while ((1 << denominatorPower) < score.beatUnit) ++denominatorPower;
    conductor.events.push_back(
        Meta(0, 0x58, {static_cast<uint8_t>(score.beatsPerBar), denominatorPower, 24, 8}));
    const auto uspq = static_cast<uint32_t>(score.MicrosPerQuarter());
    // The tempo takes three bytes, highest first: 500000 microseconds, which is 120 quarters a
    // minute, is 07 A1 20.
    conductor.events.push_back(Meta(0, 0x51,
                                    {static_cast<uint8_t>(uspq >> 16), static_cast<uint8_t>(uspq >> 8),
                                     static_cast<uint8_t>(uspq)}));
    conductor.events.push_back(Meta(endTick, 0x2F, {}));
    tracks.push_back(std::move(conductor));

    for (size_t i = 0; i < score.instruments.size(); ++i) {
        const Instrument& ins = score.instruments[i];
        const int ch = ins.channel;
        MidiTrack track;
        track.events.push_back(Text(0, ins.name));
        // Bank select has to come before the program change, which is what makes it take effect.
        if (ins.bank) track.events.push_back(Channel(0, 0xB0, ch, 0, ins.bank));
        track.events.push_back(Channel2(0, 0xC0, ch, ins.program));
        // These tick-0 settings stand ahead of the sorted events, so a control the score places at
        // tick 0 overrides them. Score parsing counts on the same starting values when it checks
        // that controllers loop.
        track.events.push_back(Channel(0, 0xB0, ch, 7, ins.volume));
        track.events.push_back(Channel(0, 0xB0, ch, 10, ins.pan));
        track.events.push_back(Channel(0, 0xB0, ch, 91, ins.reverb));
        track.events.push_back(Channel(0, 0xB0, ch, 93, ins.chorus));

        auto swing = [&](int64_t t) { return ins.straight ? t : SwingTick(score, t); };

        struct Timed {
            int64_t tick;
            int order;  // controls, then note-offs, then note-ons at the same tick
            int key;
            size_t seq;
            MidiEvent event;
        };
        std::vector<Timed> timed;
        size_t seq = 0;
        struct Sounding {
            int64_t start, end;
            int pitch, velocity;
        };
        std::vector<Sounding> notes;
        for (const Voice& v : score.voices) {
            if (v.instrument != static_cast<int>(i)) continue;
            for (const Control& c : v.controls) {
                int64_t t = swing(c.tick);
                timed.push_back({t, 0, c.controller, seq++, Channel(t, 0xB0, ch, c.controller, c.value)});
            }
            for (const Note& n : v.notes) {
                // Start and end are swung separately, so a note keeps touching its neighbour. At
                // least one tick is left between note-on and note-off.
                int64_t s = swing(n.tick), e = std::max(s + 1, swing(n.tick + n.length));
                notes.push_back({s, e, n.pitch, n.velocity});
            }
        }
        // One key cannot sound twice on a channel: an earlier note of the same pitch ends where the
        // next begins, and of two starting together the louder one stays.
        std::stable_sort(notes.begin(), notes.end(), [](const Sounding& a, const Sounding& b) {
            if (a.pitch != b.pitch) return a.pitch < b.pitch;
            if (a.start != b.start) return a.start < b.start;
            return a.velocity > b.velocity;
        });
        for (size_t n = 0; n < notes.size(); ++n) {
            if (n + 1 < notes.size() && notes[n + 1].pitch == notes[n].pitch) {
                if (notes[n + 1].start == notes[n].start) {
                    // The sort put the louder note first, so its velocity is handed on to the next
                    // one together with the later end. Velocity 100 for 240 ticks and 80 for 480
                    // become a single note at 100 for 480 ticks.
                    notes[n + 1].end = std::max(notes[n + 1].end, notes[n].end);
                    notes[n + 1].velocity = notes[n].velocity;
                    continue;
                }
                notes[n].end = std::min(notes[n].end, notes[n + 1].start);
            }
            const Sounding& s = notes[n];
            timed.push_back({s.start, 2, s.pitch, seq++, Channel(s.start, 0x90, ch, s.pitch, s.velocity)});
            timed.push_back({s.end, 1, s.pitch, seq++, Channel(s.end, 0x80, ch, s.pitch, 0)});
        }
        // Note-offs come before note-ons at the same tick, or a repeated key would be silenced as
        // it starts. Controls at one tick keep the order they were added in, since the last value
        // is the one that holds; seq is needed because std::sort isn't stable.
        std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
            if (a.tick != b.tick) return a.tick < b.tick;
            if (a.order != b.order) return a.order < b.order;
            if (a.order != 0 && a.key != b.key) return a.key < b.key;
            return a.seq < b.seq;
        });
        for (auto& t : timed) track.events.push_back(std::move(t.event));
        track.events.push_back(Meta(endTick, 0x2F, {}));
        tracks.push_back(std::move(track));
    }
    return tracks;
}

std::vector<uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    Put32(out, 6);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(tracks.size()));
    Put16(out, kTicksPerQuarter);
    for (const MidiTrack& track : tracks) {
        // The track header states the length of its body, so the body is encoded first. Events
        // must be in time order, as a negative distance would turn into a huge unsigned one.
        std::vector<uint8_t> body;
        int64_t last = 0;
        for (const MidiEvent& e : track.events) {
            PutVarLen(body, static_cast<uint64_t>(e.tick - last));
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        Put32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

}  // namespace pelloria::music
