// The MIDI writer: the exact events a small score gives, swing, and the file encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/Midi.h"
#include "music/Score.h"

namespace pelloria::music {
namespace {

MidiEvent E(int64_t tick, std::vector<uint8_t> bytes) { return {tick, std::move(bytes)}; }

MidiEvent Name(int64_t tick, const std::string& s) {
    MidiEvent e{tick, {0xFF, 0x03, static_cast<uint8_t>(s.size())}};
    e.bytes.insert(e.bytes.end(), s.begin(), s.end());
    return e;
}

Score MustParse(const char* text) {
    ParseResult r = ParseScore(text, "t.txt");
    EXPECT_TRUE(r.score) << r.error;
    return r.score ? *r.score : Score{};
}

TEST(MidiTracks, SmallScoreGivesTheExactEvents) {
    // Two parts share the flute: the second one's C enters while the first one's sounds, so the
    // earlier note ends where the later begins, and a note-off comes before a note-on at one tick.
    Score s = MustParse(
        "title T\ntempo 120\ntime 3/4\nloop 1\ntail 0.5\n"
        "instrument lead program=73 gate=100\n"
        "instrument kit drums gate=50\n"
        "part lead\n  c5:4 c5:4 [e5 g5]:4\nend\n"
        "part lead\n  r:8 c5:4 r:8 r:4\nend\n"
        "part kit\n  kick:4 r:2\nend\n");

    std::vector<MidiTrack> tracks = BuildTracks(s);
    ASSERT_EQ(tracks.size(), 3u);

    // 120 beats a minute: 500000 microseconds a quarter; half a second of tail is 480 ticks.
    std::vector<MidiEvent> conductor = {
        Name(0, "T"),
        E(0, {0xFF, 0x58, 0x04, 3, 2, 24, 8}),
        E(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}),
        E(1920, {0xFF, 0x2F, 0x00}),
    };
    EXPECT_EQ(tracks[0].events, conductor);

    std::vector<MidiEvent> lead = {
        Name(0, "lead"),
        E(0, {0xC0, 73}),
        E(0, {0xB0, 7, 100}),
        E(0, {0xB0, 10, 64}),
        E(0, {0xB0, 91, 40}),
        E(0, {0xB0, 93, 0}),
        E(0, {0x90, 72, 90}),
        E(240, {0x80, 72, 0}),
        E(240, {0x90, 72, 90}),
        E(480, {0x80, 72, 0}),
        E(480, {0x90, 72, 90}),
        E(960, {0x80, 72, 0}),
        E(960, {0x90, 76, 90}),
        E(960, {0x90, 79, 90}),
        E(1440, {0x80, 76, 0}),
        E(1440, {0x80, 79, 0}),
        E(1920, {0xFF, 0x2F, 0x00}),
    };
    EXPECT_EQ(tracks[1].events, lead);

    std::vector<MidiEvent> kit = {
        Name(0, "kit"),
        E(0, {0xC9, 0}),
        E(0, {0xB9, 7, 100}),
        E(0, {0xB9, 10, 64}),
        E(0, {0xB9, 91, 40}),
        E(0, {0xB9, 93, 0}),
        E(0, {0x99, 36, 90}),
        E(240, {0x89, 36, 0}),
        E(1920, {0xFF, 0x2F, 0x00}),
    };
    EXPECT_EQ(tracks[2].events, kit);
}

TEST(MidiTracks, InstrumentsGetChannelsAroundTheDrumChannel) {
    std::string text = "loop 1\n";
    for (int i = 0; i < 11; ++i) text += "instrument i" + std::to_string(i) + " program=0\n";
    text += "instrument kit drums\npart i0\n  r:1\nend\n";
    Score s = MustParse(text.c_str());
    std::vector<int> channels;
    for (auto& ins : s.instruments) channels.push_back(ins.channel);
    EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9}));
}

TEST(MidiSwing, MovesTheOffbeatLater) {
    Score s = MustParse("swing 8 60\nloop 1\ninstrument p program=0\npart p\n  r:1\nend\n");
    // Pairs of eighths (480 ticks) split 60:40, so the second eighth starts at 288.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0},     {120, 144}, {240, 288},
                                                 {360, 384}, {480, 480}, {720, 768}};
    for (auto [written, played] : cases) EXPECT_EQ(SwingTick(s, written), played) << written;
}

TEST(MidiSwing, StraightInstrumentIgnoresIt) {
    Score s = MustParse("swing 8 60\nloop 1\ninstrument p program=0 straight gate=100\npart p\n  c4:8 d:8 r:2.\nend\n");
    auto events = BuildTracks(s)[1].events;
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[events.size() - 4], E(240, {0x80, 60, 0}));
    EXPECT_EQ(events[events.size() - 3], E(240, {0x90, 62, 90}));
    EXPECT_EQ(events[events.size() - 2], E(480, {0x80, 62, 0}));
}

TEST(MidiEncode, HeaderTrackChunkAndVariableLengthDeltas) {
    MidiTrack t;
    t.events = {E(0, {0x90, 60, 64}), E(200, {0x80, 60, 0}), E(200 + 16384, {0xFF, 0x2F, 0x00})};
    std::vector<uint8_t> expected = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0,  // format 1, one track, 480 ticks a quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 15,
        0x00, 0x90, 60, 64,                                       // delta 0
        0x81, 0x48, 0x80, 60, 0,                                  // delta 200
        0x81, 0x80, 0x00, 0xFF, 0x2F, 0x00,                       // delta 16384
    };
    EXPECT_EQ(EncodeMidi({t}), expected);
}

}  // namespace
}  // namespace pelloria::music
