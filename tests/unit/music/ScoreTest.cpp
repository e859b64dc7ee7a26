// The score notation: what each construct plays, and how a malformed score is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/Score.h"

namespace pelloria::music {
namespace {

struct PlayCase {
    const char* name;
    const char* score;
    // Fields are start tick, length in ticks, key and velocity. An accent adds 18 to the velocity
    // in these cases, 90 to 108 for a note and 80 to 98 for a groove step. Chord notes share one
    // start tick and follow in the order they are written or voiced.
    std::vector<Note> notes;  // of the first part, in the order they were written
};

class ScorePlays : public testing::TestWithParam<PlayCase> {};

TEST_P(ScorePlays, GivesTheWrittenNotes) {
    const PlayCase& c = GetParam();
    ParseResult r = ParseScore(c.score, "t.txt");
    // A failed parse leaves the score empty, so the test has to stop here, with the parser's
    // message, before it reads the voices.
    ASSERT_TRUE(r.score) << r.error;
    ASSERT_FALSE(r.score->voices.empty());
    EXPECT_EQ(r.score->voices[0].notes, c.notes);
}

// Whole note 1920 ticks, quarter 480; velocity 90 unless set.
const PlayCase kPlayCases[] = {
    {"StickyOctaveLengthAndAccidentals",
     "loop 1\ninstrument p program=0 gate=100\npart p\n  o4 c:4 e g# bb3:8 b:8\nend\n",
     {{0, 480, 60, 90}, {480, 480, 64, 90}, {960, 480, 68, 90}, {1440, 240, 58, 90}, {1680, 240, 59, 90}}},
    {"DotsTripletsAndTies",
     "loop 1\ninstrument p program=0 gate=100\npart p\n  c4:4. d:8 e:8t f g a:8+8\nend\n",
     {{0, 720, 60, 90}, {720, 240, 62, 90}, {960, 160, 64, 90}, {1120, 160, 65, 90}, {1280, 160, 67, 90},
      {1440, 480, 69, 90}}},
    {"ContinuationAcrossABarLine",
     "loop 2\ninstrument p program=0 gate=100\npart p\n  r:2 c4:2 | ~:4 r:2.\nend\n",
     {{960, 1440, 60, 90}}},
    {"ChordKeepsItsFirstNotesOctave",
     "loop 1\ninstrument p program=0 gate=100\npart p\n  [c4 e g c5]:2 [d f a]:2\nend\n",
     {{0, 960, 60, 90}, {0, 960, 64, 90}, {0, 960, 67, 90}, {0, 960, 72, 90},
      {960, 960, 62, 90}, {960, 960, 65, 90}, {960, 960, 69, 90}}},
    {"AccentStaccatoTenutoAndGate",
     "loop 1\ninstrument p program=0 gate=90\npart p\n  c4:4 c> c' c_\nend\n",
     {{0, 432, 60, 90}, {480, 432, 60, 108}, {960, 216, 60, 90}, {1440, 480, 60, 90}}},
    {"VelocityAbsoluteAndRelative",
     "loop 1\ninstrument p program=0 gate=100\npart p\n  v100 c4:2 v-30 c:2\nend\n",
     {{0, 960, 60, 100}, {960, 960, 60, 70}}},
    // C around centre 60 is G3 C4 E4; Am/E is A3 C4 E4, its slash bass E the "%r".
    {"HarmonyChordSymbolsAndChordTones",
     "loop 1\ninstrument p program=0 gate=100 center=60\nharmony\n  C:2 Am/E:2\nend\n"
     "part p\n  {}:2 %1:8 %2 %r3 %f\nend\n",
     {{0, 960, 55, 90}, {0, 960, 60, 90}, {0, 960, 64, 90},
      {960, 240, 57, 90}, {1200, 240, 60, 90}, {1440, 240, 52, 90}, {1680, 240, 64, 90}}},
    {"OwnChordOverridesTheHarmony",
     "loop 1\ninstrument p program=0 gate=100 center=60\nharmony\n  C\nend\n"
     "part p\n  =F %1:2 = %1:2\nend\n",
     {{0, 960, 57, 90}, {960, 960, 55, 90}}},
    // A pattern transposes and repeats, and hands none of its settings back to the caller.
    {"PatternsRepeatsAndMultipliedTokens",
     "loop 1\ninstrument p program=0 gate=100\npattern up\n  c4:8 d\nend\n"
     "part p\n  @up^2*2 e4 |: g4:8 :|2\nend\n",
     {{0, 240, 62, 90}, {240, 240, 64, 90}, {480, 240, 62, 90}, {720, 240, 64, 90},
      {960, 480, 64, 90}, {1440, 240, 67, 90}, {1680, 240, 67, 90}}},
    {"RestsMultiplied",
     "loop 3\ninstrument p program=0 gate=100\npart p\n  r:1*2 c4:1\nend\n",
     {{3840, 1920, 60, 90}}},
    {"GrooveStepsAndTheirWeights",
     "loop 1\ninstrument k drums gate=100\ngroove g steps=4\n  kick x.o.\n  snare .X.|.\nend\n"
     "part k\n  v80 @g\nend\n",
     {{0, 480, 36, 80}, {480, 480, 38, 98}, {960, 480, 36, 44}}},
    {"DrumNamesThatLookLikeOtherTokens",
     "loop 1\ninstrument k drums gate=100\npart k\n  ohat:4 ride rim vibraslap\nend\n",
     {{0, 480, 46, 90}, {480, 480, 51, 90}, {960, 480, 37, 90}, {1440, 480, 58, 90}}},
    {"ThreeFourBars",
     "time 3/4\nloop 2\ninstrument p program=0 gate=100\npart p\n  c4:2. | d:2 e:4 |\nend\n",
     {{0, 1440, 60, 90}, {1440, 960, 62, 90}, {2400, 480, 64, 90}}},
};

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Notation, ScorePlays, testing::ValuesIn(kPlayCases),
                         [](const testing::TestParamInfo<PlayCase>& i) { return i.param.name; });

// An eighth is 240 ticks, and the ramp is cut into steps of 60: from 127 to 95 that is 8 less at
// each step. The ramp does not move the position, so the rest after it is what carries the part to
// tick 240 for the second ramp. Both ramps write 95 there and both events stay. Coming back to 127
// matters as well, since a controller that ends the loop away from its starting value is rejected.
TEST(ScoreControls, RampMovesInSmallStepsAndTakesNoTime) {
    ParseResult r = ParseScore(
        "loop 1\ninstrument p program=0\npart p\n  cc11=127>95:8 r:8 cc11=95>127:8 r:8 r:2.\nend\n", "t.txt");
    ASSERT_TRUE(r.score) << r.error;
    std::vector<Control> expected = {{0, 11, 127},   {60, 11, 119},  {120, 11, 111}, {180, 11, 103},
                                     {240, 11, 95},  {240, 11, 95},  {300, 11, 103}, {360, 11, 111},
                                     {420, 11, 119}, {480, 11, 127}};
    EXPECT_EQ(r.score->voices[0].controls, expected);
}

// The rest is repeated 32 times because a part has to last exactly as long as the loop to be
// accepted.
TEST(ScoreTiming, LoopLengthFollowsTheTempoAsStored) {
    ParseResult r = ParseScore("tempo 112\nloop 32\ninstrument p program=0\npart p\n  r:1*32\nend\n", "t.txt");
    ASSERT_TRUE(r.score) << r.error;
    // 112 beats a minute is stored as 535714 microseconds a quarter.
    EXPECT_EQ(r.score->MicrosPerQuarter(), 535714);
    EXPECT_EQ(r.score->LoopTicks(), 32 * 1920);
    // 32 bars are 128 quarters, and 128 * 535714 microseconds at 44100 frames a second make
    // 3023998.4 frames, cut to 3023998. The unrounded tempo would give 3024000, two frames longer
    // than the loop that is played from the stored tempo.
    EXPECT_EQ(r.score->LoopFrames(44100), 3023998);
}

// A malformed score and the complete message it must give. Lines count from 1, and t.txt is just
// the name handed to ParseScore along with the text.
struct ErrorCase {
    const char* name;
    const char* score;
    const char* error;
};

class ScoreRejects : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScoreRejects, NamingFileLineAndCause) {
    ParseResult r = ParseScore(GetParam().score, "t.txt");
    // A rejected score must give no result at all, not the part that was read before the mistake.
    EXPECT_FALSE(r.score);
    EXPECT_EQ(r.error, GetParam().error);
}

// The line in a message is where the cause is written, which is not always where it shows. A part
// or harmony that is too short is reported at its opening line, and a bar check inside a pattern
// at the pattern's own line, with the position of the part that plays it: after c4:1 the pattern's
// quarter ends 1/4 into bar 2. Distances are fractions of a whole note, so an eighth before the
// bar line reads 1/8.
const ErrorCase kErrorCases[] = {
    {"UnknownDirective", "tempo 120\nloop 1\ntempi 3\n", "t.txt:3: unknown directive 'tempi'"},
    {"NoLoopLine", "tempo 120\ninstrument p program=0\npart p\n  c4:1\nend\n",
     "t.txt:1: no 'loop' line: say how many bars the piece loops"},
    {"TempoOutOfRange", "tempo 900\nloop 1\n", "t.txt:1: tempo '900' is not 20 to 400 beats a minute"},
    {"InstrumentOptionOutOfRange", "loop 1\ninstrument p program=200\n", "t.txt:2: program '200' is not 0 to 127"},
    {"InstrumentWithoutProgram", "loop 1\ninstrument p volume=90\n", "t.txt:2: instrument 'p' needs program=N"},
    {"UnknownToken", "loop 1\ninstrument p program=0\npart p\n  c4:2\n  h4:2\nend\n",
     "t.txt:5: unknown token 'h4:2'"},
    {"BadDuration", "loop 1\ninstrument p program=0\npart p\n  c4:3\nend\n",
     "t.txt:4: duration '3' is not 1, 2, 4, 8, 16, 32 or 64"},
    {"BarCheck", "loop 1\ninstrument p program=0\npart p\n  c4:8 | c4:2.\nend\n",
     "t.txt:4: bar check failed: 1/8 past the start of bar 1"},
    {"BarCheckInsidePattern", "loop 2\ninstrument p program=0\npattern a\n  c4:4 |\nend\npart p\n  c4:1 @a\nend\n",
     "t.txt:4: bar check failed: 1/4 past the start of bar 2 (in pattern 'a')"},
    {"PartShorterThanLoop", "loop 2\ninstrument p program=0\npart p\n  c4:1 c:4\nend\n",
     "t.txt:3: part 'p' lasts 1 bar and 1/4, the loop is 2 bars"},
    // Nested repeats stop at the loop end rather than playing out millions of notes.
    {"RunawayRepeats", "loop 1\ninstrument p program=0\npart p\n  |: |: |: c4:16 :|64 :|64 :|64\nend\n",
     "t.txt:4: the part runs past the end of the loop (1 bar)"},
    {"PartForUnknownInstrument", "loop 1\ninstrument p program=0\npart q\n  c4:1\nend\n",
     "t.txt:3: part for unknown instrument 'q'"},
    {"UnknownPattern", "loop 1\ninstrument p program=0\npart p\n  @nope\nend\n", "t.txt:4: unknown pattern 'nope'"},
    {"PatternPlaysItself", "loop 1\ninstrument p program=0\npattern a\n  c4:4 @a\nend\npart p\n  @a\nend\n",
     "t.txt:4: pattern 'a' plays itself"},
    {"BlockWithoutEnd", "loop 1\ninstrument p program=0\npattern a\n  c4:4\n", "t.txt:3: pattern 'a' has no 'end'"},
    {"RepeatNeverClosed", "loop 1\ninstrument p program=0\npart p\n  |: c4:1\nend\n",
     "t.txt:4: '|:' is never closed with ':|'"},
    {"ChordToneWithoutChord", "loop 1\ninstrument p program=0\npart p\n  %1:1\nend\n",
     "t.txt:4: '%1:1' names a chord tone, but no chord is set"},
    {"UnknownChordQuality", "loop 1\ninstrument p program=0\npart p\n  {Cxyz}:1\nend\n",
     "t.txt:4: unknown chord quality 'xyz' in 'Cxyz'"},
    {"HarmonyShorterThanLoop", "loop 2\ninstrument p program=0\nharmony\n  C\nend\npart p\n  r:1*2\nend\n",
     "t.txt:3: harmony lasts 1 bar, the loop is 2 bars"},
    {"GrooveRowsOfDifferentLength", "loop 1\ninstrument k drums\ngroove g steps=4\n  kick x...\n  snare x..\nend\n",
     "t.txt:5: groove row has 3 steps, the rows above have 4"},
    {"GrooveThatDoesNotDivideTheBar", "time 3/4\nloop 1\ninstrument k drums\ngroove g steps=7\n  kick x......\nend\n"
                                      "part k\n  @g\nend\n",
     "t.txt:4: a bar of 3/4 does not divide into 7 steps"},
    // A controller left elsewhere at the loop end would jump when the loop starts again.
    {"ControllerThatWouldJumpAtTheSeam", "loop 1\ninstrument p program=0\npart p\n  c4:2 cc11=60 c:2\nend\n",
     "t.txt:3: cc11 of 'p' ends the loop at 60 but starts it at 127: set it at the start so the loop does not jump"},
};

// The whole message is compared, so rewording one in the parser means changing its row in the
// table too.
INSTANTIATE_TEST_SUITE_P(Malformed, ScoreRejects, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& i) { return i.param.name; });

// LoadScore takes a path where ParseScore takes the text. Nothing could be read, so the message
// names the path without a line number.
TEST(ScoreFile, MissingFileIsNamed) {
    ParseResult r = LoadScore("no-such-dir/Track.txt");
    EXPECT_FALSE(r.score);
    EXPECT_EQ(r.error, "no-such-dir/Track.txt: cannot open the score");
}

}  // namespace
}  // namespace pelloria::music
