/*
 * Turns the text of a music score into timed notes and controller events for each part, plus the
 * chords of the harmony. Three passes run in a fixed order. Reading stores the settings and keeps
 * patterns, grooves, parts and harmony as raw tokens; checking lays the harmony out along the loop
 * once the time signature is final; playing walks the tokens of each part and collects events. The
 * passes share one score under construction and one error text, and the first error ends the
 * parse. Octave, length, velocity and chord travel in a state that repeats share and pattern calls
 * copy.
 */
#include "music/Score.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace pelloria::music {

// Whole microseconds, the unit a standard MIDI file stores its tempo in. 120 beats a minute gives
// 500000; 140 gives 428571.4, rounded to 428571.
int Score::MicrosPerQuarter() const { return static_cast<int>(std::lround(60'000'000.0 / tempo)); }

// Works from the rounded tempo, not from `tempo` itself, so that times computed here agree with a
// file that carries the rounded value.
double Score::TicksToSeconds(int64_t ticks) const {
    return static_cast<double>(ticks) * MicrosPerQuarter() / kTicksPerQuarter / 1'000'000.0;
}

// The inverse of TicksToSeconds, rounded up so that the tail is not shorter than the seconds asked
// for.
int64_t Score::TailTicks() const {
    return static_cast<int64_t>(std::ceil(tailSeconds * 1'000'000.0 * kTicksPerQuarter / MicrosPerQuarter()));
}

// A loop need not last a whole number of samples, so the length goes to the nearest frame. Eight
// bars of 4/4 at 120 last 16 seconds, which is 705600 frames at 44100.
int64_t Score::LoopFrames(int sampleRate) const {
    return std::llround(TicksToSeconds(LoopTicks()) * sampleRate);
}

namespace {

// A whole note. Durations are fractions of it, and so are the lengths shown in error messages.
constexpr int64_t kWholeTicks = int64_t{kTicksPerQuarter} * 4;
// Added to the velocity by '>' after a note and by 'X' in a groove. The sum may pass 127 and is
// clamped where the note is stored.
constexpr int kAccent = 18;
// Percent of the written length that sounds under the staccato mark; it replaces the instrument's
// gate for that token.
constexpr int kStaccatoGate = 45;
// Limit on notes and controls together within one part, tested by WithinLoop after a token has
// played.
constexpr size_t kMaxEvents = 200000;

struct DrumName {
    std::string_view name;
    int note;
};
// General MIDI percussion, by the names the scores use.
constexpr DrumName kDrums[] = {
    {"kick", 36},    {"kick2", 35},    {"rim", 37},       {"snare", 38},   {"clap", 39},
    {"snare2", 40},  {"tom5", 41},     {"hat", 42},       {"tom4", 43},    {"phat", 44},
    {"tom3", 45},    {"ohat", 46},     {"tom2", 47},      {"tom1", 48},    {"crash", 49},
    {"tom0", 50},    {"ride", 51},     {"china", 52},     {"bell", 53},    {"tamb", 54},
    {"splash", 55},  {"cowbell", 56},  {"crash2", 57},    {"vibraslap", 58}, {"ride2", 59},
    {"hbongo", 60},  {"lbongo", 61},   {"mconga", 62},    {"hconga", 63},  {"lconga", 64},
    {"htimbale", 65}, {"ltimbale", 66}, {"hagogo", 67},   {"lagogo", 68},  {"cabasa", 69},
    {"maracas", 70}, {"whistle", 71},  {"lwhistle", 72},  {"guiro", 73},   {"lguiro", 74},
    {"claves", 75},  {"hwood", 76},    {"lwood", 77},     {"cuica", 78},   {"ocuica", 79},
    {"tri", 80},     {"otri", 81},     {"shaker", 82},    {"jingle", 83},  {"belltree", 84},
    {"castanets", 85},
};

// Exact, case-sensitive lookup. Finding nothing is no error here: callers use the answer to tell a
// drum name from another kind of token.
std::optional<int> DrumNote(std::string_view name) {
    for (const auto& d : kDrums) {
        if (d.name == name) return d.note;
    }
    return std::nullopt;
}

// Intervals are semitones above the root in ascending order. Chord::Degree takes the first one
// that falls in a range, so a new entry should keep that order.
struct ChordQuality {
    std::string_view name;
    std::vector<int> intervals;
};
// Built on first use and kept for the life of the program, so ParseChordSymbol can hold a pointer
// to an entry.
const std::vector<ChordQuality>& Qualities() {
    static const std::vector<ChordQuality> q = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},           {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},        {"+", {0, 4, 8}},           {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"sus", {0, 5, 7}},         {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},      {"7", {0, 4, 7, 10}},       {"maj7", {0, 4, 7, 11}},
        {"M7", {0, 4, 7, 11}},     {"m7", {0, 3, 7, 10}},      {"m7b5", {0, 3, 6, 10}},
        {"dim7", {0, 3, 6, 9}},    {"7sus4", {0, 5, 7, 10}},   {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},  {"mmaj7", {0, 3, 7, 11}},
    };
    return q;
}

// Root and bass are stored within 0 to 11 and already include the transposition in force when the
// chord was named. Later moves must wrap them back into that range.
struct Chord {
    bool set = false;
    int root = 0;  // pitch class
    int bass = 0;  // pitch class of the slash bass, else the root
    std::vector<int> intervals;

    // Semitones from the root to the chord's third ('t'), fifth ('f') or seventh ('s'), whatever
    // form the quality gives them. In sus4 {0, 5, 7} the third is 5; in m7b5 {0, 3, 6, 10} the
    // fifth is 6.
    int Degree(char which) const {
        auto find = [&](int lo, int hi, int fallback) {
            for (int i : intervals) {
                if (i >= lo && i <= hi) return i;
            }
            // Used when the quality has no such tone, so a request still yields a pitch.
            return fallback;
        };
        switch (which) {
            case 't': return find(2, 5, 4);
            case 'f': return find(6, 8, 7);
            // A sixth counts as the seventh when it is there, so "6" gives 9. A plain triad or
            // add9 has nothing from 9 to 11 and gets the octave, 12.
            case 's': return find(9, 11, 12);
            default: return 0;
        }
    }
};

// Keeps the line it was read from, since a token inside a pattern may fail long after reading,
// when a part plays it.
struct Token {
    std::string text;
    int line = 0;
};

struct Body {
    std::vector<Token> tokens;
    // Same size as `tokens`. Entries for other tokens stay 0 and carry no meaning.
    std::vector<size_t> match;  // for "|:" the index of its ":|"
};

struct GrooveRow {
    std::string sound;
    std::string cells;
    int line = 0;
};

// `groove` says which half is in use: `rows` and `steps` for a groove, `body` for a pattern.
struct Pattern {
    std::string name;
    int line = 0;
    bool groove = false;
    // Steps to a bar, not to a row. With 16, a row of 32 cells lasts two bars.
    int steps = 16;
    Body body;
    std::vector<GrooveRow> rows;
};

struct RawPart {
    // Still a bare name; Play looks it up, so a part may stand above the declaration of its
    // instrument.
    std::string instrument;
    int line = 0;
    Body body;
};

// What one token leaves behind for the next. Repeats carry it from pass to pass by reference,
// while ExecCall hands a pattern its own copy.
struct State {
    int octave = 4;
    int64_t duration = kTicksPerQuarter;
    int velocity = 90;
    // Sum of the transpositions of the pattern calls around the current token, in semitones.
    int transpose = 0;
    // The part's own chord. While it is unset, chord tones follow the harmony.
    Chord chord;
};

// A note whose final length is still open: '~' may lengthen `written` afterwards, so the gate is
// applied in Play once the whole part is known.
struct Pending {
    Note note;
    int64_t written = 0;
    int gate = 90;
};

// What a part gathers while it plays. Unlike State it is shared with the patterns the part calls,
// so time, notes and the random sequence run on through them.
struct VoiceBuild {
    const Instrument* instrument = nullptr;
    int64_t cursor = 0;
    std::vector<Pending> notes;
    // Indexes rather than pointers, because `notes` moves its elements when it grows.
    std::vector<size_t> last;  // notes started by the previous note or chord token
    std::vector<Control> controls;
    uint64_t random = 0;
};

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// A '#' that starts a word begins a comment; inside a word it is a sharp.
std::string StripComment(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // "c#4 # hold" keeps "c#4 " and drops the rest. Titles pass through here too, so a '#'
        // after a space cuts a title short.
        if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1])))) {
            return std::string(s.substr(0, i));
        }
    }
    return std::string(s);
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Words of a music line; a bracketed chord "[c e g]:4" is one word.
std::vector<std::string> MusicWords(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size()) break;
        size_t start = i;
        int depth = 0;
        // Spaces end a word only outside brackets. A '[' that is not closed takes the rest of the
        // line into one word, which ExecToken then reports. A stray ']' makes the depth negative,
        // which still lets spaces split.
        while (i < s.size()) {
            char c = s[i];
            if (c == '[') ++depth;
            if (c == ']') --depth;
            if (depth <= 0 && std::isspace(static_cast<unsigned char>(c))) break;
            ++i;
        }
        out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// Reads the whole text or fails: "12x" is refused, although `out` may then already hold 12. Where
// the digits cannot be read at all, `out` keeps its value.
template <typename T>
bool ToNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    // std::from_chars accepts a leading '-' but not a '+', which relative values such as v+10 and
    // ^+3 use.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToDouble(std::string_view s, double& out) {
    // strtod needs a terminated string, which a view does not promise.
    std::string str(s);
    char* end = nullptr;
    out = std::strtod(str.c_str(), &end);
    // The finite test turns away "inf", "nan" and numbers too large for a double, which strtod
    // would otherwise accept.
    return !str.empty() && end == str.c_str() + str.size() && std::isfinite(out);
}

// A fraction of a whole note in lowest terms, for messages: a dotted quarter comes out as 3/8, a
// full bar of 4/4 as 1/1.
std::string FormatTicks(int64_t ticks) {
    if (ticks == 0) return "0";
    int64_t g = std::gcd(ticks, kWholeTicks);
    return std::to_string(ticks / g) + "/" + std::to_string(kWholeTicks / g);
}

// Eleven quarters in 4/4 read "2 bars and 3/4". The remainder is a fraction of a whole note, not
// of the bar.
std::string FormatLength(int64_t ticks, int64_t barTicks) {
    int64_t bars = ticks / barTicks, rest = ticks % barTicks;
    std::string s = std::to_string(bars) + (bars == 1 ? " bar" : " bars");
    if (rest) s += " and " + FormatTicks(rest);
    return s;
}

// Holds the state of one parse. Run moves the score out, so an object serves for a single run.
class Parser {
public:
    Parser(std::string_view text, std::string_view file) : text_(text) { score_.file = file; }

    ParseResult Run() {
        ParseResult r;
        // The passes stop at the first that fails. The score is handed over only after the last
        // one succeeds, so a half-built score does not get out.
        if (ReadLines() && Check() && Play()) {
            r.score = std::move(score_);
        } else {
            r.error = error_;
        }
        return r;
    }

private:
    // The first message wins. An inner reader can therefore name the exact cause while its caller
    // still ends with its own, more general `return Fail(...)`.
    bool Fail(int line, const std::string& cause) {
        if (error_.empty()) error_ = score_.file + ":" + std::to_string(line) + ": " + cause;
        return false;
    }

    // ---- reading ---------------------------------------------------------------------------

    bool ReadLines() {
        std::vector<std::string> lines;
        {
            std::string l;
            std::istringstream in{std::string(text_)};
            while (std::getline(in, l)) {
                // Drops the carriage return of files with Windows line ends.
                if (!l.empty() && l.back() == '\r') l.pop_back();
                lines.push_back(l);
            }
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            int line = static_cast<int>(i) + 1;
            std::string content = Trim(StripComment(lines[i]));
            if (content.empty()) continue;
            auto words = Words(content);
            const std::string& key = words[0];
            if (key == "pattern" || key == "groove" || key == "part" || key == "harmony") {
                // Takes `i` by reference and leaves it on the block's 'end' line, so the loop goes
                // on with the line after it.
                if (!ReadBlock(lines, i, words)) return false;
            } else if (!ReadDirective(line, key, words, content)) {
                return false;
            }
        }
        // Tested after the last line because directives may come in any order. A 'loop' line
        // cannot set 0, so 0 means there was none.
        if (score_.loopBars == 0) return Fail(1, "no 'loop' line: say how many bars the piece loops");
        return true;
    }

    bool ReadBlock(const std::vector<std::string>& lines, size_t& i, const std::vector<std::string>& words) {
        int start = static_cast<int>(i) + 1;
        const std::string& kind = words[0];
        if (kind != "harmony" && words.size() < 2) return Fail(start, "'" + kind + "' needs a name");
        // Content lines with their own line numbers. Blank and comment lines fall out here but
        // still count.
        std::vector<std::pair<std::string, int>> content;
        bool closed = false;
        for (++i; i < lines.size(); ++i) {
            std::string l = Trim(StripComment(lines[i]));
            // Blocks do not nest: the first line that holds just "end" closes the block.
            if (l == "end") {
                closed = true;
                break;
            }
            if (!l.empty()) content.emplace_back(l, static_cast<int>(i) + 1);
        }
        if (!closed) return Fail(start, kind + (words.size() > 1 ? " '" + words[1] + "'" : "") + " has no 'end'");

        if (kind == "harmony") {
            if (words.size() != 1) return Fail(start, "'harmony' takes no name");
            // Line numbers start at 1, so harmonyLine_ also serves as the flag that a harmony
            // block was read.
            if (harmonyLine_) return Fail(start, "a second 'harmony' block: the score has one");
            harmonyLine_ = start;
            return ReadBody(content, harmony_);
        }

        if (kind == "part") {
            if (words.size() != 2) return Fail(start, "'part' takes one instrument name");
            RawPart p{words[1], start, {}};
            if (!ReadBody(content, p.body)) return false;
            parts_.push_back(std::move(p));
            return true;
        }
        // Grooves and patterns share one set of names, since '@name' calls either.
        if (patterns_.count(words[1])) return Fail(start, "pattern '" + words[1] + "' is defined twice");
        Pattern p;
        p.name = words[1];
        p.line = start;
        if (kind == "groove") {
            p.groove = true;
            for (size_t w = 2; w < words.size(); ++w) {
                // Six is the length of "steps=". Whether a bar divides evenly into that many steps
                // has to wait for Check, as a 'time' line may still follow.
                if (words[w].rfind("steps=", 0) != 0 || !ToNumber(std::string_view(words[w]).substr(6), p.steps) ||
                    p.steps < 1 || p.steps > 192) {
                    return Fail(start, "groove option '" + words[w] + "' is not steps=N (1 to 192)");
                }
            }
            // The first row sets the width and the others must match it, because ExecGroove reads
            // the cells of all rows by one index.
            size_t width = 0;
            for (auto& [l, line] : content) {
                auto rowWords = Words(l);
                if (rowWords.size() < 2) return Fail(line, "a groove row is a sound followed by its steps");
                GrooveRow row{rowWords[0], {}, line};
                for (size_t w = 1; w < rowWords.size(); ++w) {
                    for (char c : rowWords[w]) {
                        // Bars in a row are for the eye: "x...|x..." is eight cells.
                        if (c == '|') continue;
                        if (c != 'x' && c != 'X' && c != 'o' && c != '.') {
                            return Fail(line, std::string("groove step '") + c + "' is not x, X, o or .");
                        }
                        row.cells.push_back(c);
                    }
                }
                if (width && row.cells.size() != width) {
                    return Fail(line, "groove row has " + std::to_string(row.cells.size()) +
                                          " steps, the rows above have " + std::to_string(width));
                }
                width = row.cells.size();
                p.rows.push_back(std::move(row));
            }
            if (p.rows.empty()) return Fail(start, "groove '" + p.name + "' has no rows");
        } else {
            if (words.size() != 2) return Fail(start, "'pattern' takes one name");
            if (!ReadBody(content, p.body)) return false;
        }
        patterns_.emplace(p.name, std::move(p));
        return true;
    }

    // Splits lines into tokens and pairs the repeat marks with a stack, so repeats may nest. For
    // the tokens "|:", "c", ":|" it sets match[0] to 2.
    bool ReadBody(const std::vector<std::pair<std::string, int>>& content, Body& body) {
        for (auto& [l, line] : content) {
            for (auto& w : MusicWords(l)) body.tokens.push_back({w, line});
        }
        body.match.assign(body.tokens.size(), 0);
        std::vector<size_t> open;
        for (size_t t = 0; t < body.tokens.size(); ++t) {
            const std::string& w = body.tokens[t].text;
            if (w == "|:") {
                open.push_back(t);
            } else if (w.rfind(":|", 0) == 0) {
                if (open.empty()) return Fail(body.tokens[t].line, "':|' closes no '|:'");
                int times = 2;
                // The count is checked here once; Exec and HarmonyExec read it again later without
                // testing the result. A bare ":|" means two passes.
                if (w.size() > 2 && (!ToNumber(std::string_view(w).substr(2), times) || times < 1 || times > 64)) {
                    return Fail(body.tokens[t].line, "repeat count '" + w.substr(2) + "' is not 1 to 64");
                }
                body.match[open.back()] = t;
                open.pop_back();
            }
        }
        if (!open.empty()) return Fail(body.tokens[open.back()].line, "'|:' is never closed with ':|'");
        return true;
    }

    // Values go into the score before their range is tested. That is harmless because a failure
    // discards the whole score. Repeating a directive overrides the earlier value, except for
    // 'instrument', which adds one.
    bool ReadDirective(int line, const std::string& key, const std::vector<std::string>& words,
                       const std::string& content) {
        // An empty view stands for a missing word. The others point into `words`, which outlives
        // the call.
        auto arg = [&](size_t n) -> std::string_view { return n < words.size() ? words[n] : std::string_view(); };
        if (key == "title") {
            // Cut from the whole line rather than joined from words, so spacing inside the title
            // survives. Five is the length of "title".
            score_.title = Trim(std::string_view(content).substr(5));
            return true;
        }
        // 'instrument' and 'swing' take more than one value and check their own word counts.
        if (key != "instrument" && key != "swing" && words.size() != 2) {
            return Fail(line, "'" + key + "' takes one value");
        }
        if (key == "tempo") {
            if (!ToDouble(arg(1), score_.tempo) || score_.tempo < 20 || score_.tempo > 400) {
                return Fail(line, "tempo '" + std::string(arg(1)) + "' is not 20 to 400 beats a minute");
            }
        } else if (key == "time") {
            std::string_view v = arg(1);
            size_t slash = v.find('/');
            int n = 0, d = 0;
            if (slash == std::string_view::npos || !ToNumber(v.substr(0, slash), n) ||
                !ToNumber(v.substr(slash + 1), d) || n < 1 || n > 32 ||
                (d != 1 && d != 2 && d != 4 && d != 8 && d != 16)) {
                return Fail(line, "time signature '" + std::string(v) + "' is not N/D (D 1, 2, 4, 8 or 16)");
            }
            score_.beatsPerBar = n;
            score_.beatUnit = d;
        } else if (key == "loop") {
            if (!ToNumber(arg(1), score_.loopBars) || score_.loopBars < 1 || score_.loopBars > 1000) {
                return Fail(line, "loop '" + std::string(arg(1)) + "' is not 1 to 1000 bars");
            }
        } else if (key == "tail") {
            if (!ToDouble(arg(1), score_.tailSeconds) || score_.tailSeconds < 0 || score_.tailSeconds > 30) {
                return Fail(line, "tail '" + std::string(arg(1)) + "' is not 0 to 30 seconds");
            }
        } else if (key == "loudness") {
            if (!ToDouble(arg(1), score_.loudness) || score_.loudness < -40 || score_.loudness > -6) {
                return Fail(line, "loudness '" + std::string(arg(1)) + "' is not -40 to -6 dBFS");
            }
        } else if (key == "swing") {
            int64_t unit = 0;
            // The word count comes first so that the later tests see real arguments. If the note
            // length is bad, the message of ParseDuration stays and the general one below is
            // ignored.
            if (words.size() != 3 || !ParseDuration(arg(1), unit, line) || !ToNumber(arg(2), score_.swingPercent) ||
                score_.swingPercent < 50 || score_.swingPercent > 75) {
                return Fail(line, "swing is 'swing NOTE PERCENT', e.g. 'swing 8 60' (50 to 75 percent)");
            }
            score_.swingUnit = unit;
        } else if (key == "instrument") {
            return ReadInstrument(line, words);
        } else {
            return Fail(line, "unknown directive '" + key + "'");
        }
        return true;
    }

    // Declaration order matters: it gives pitched instruments their channels, and voices refer to
    // an instrument by its position in the list.
    bool ReadInstrument(int line, const std::vector<std::string>& words) {
        if (words.size() < 2) return Fail(line, "'instrument' needs a name");
        Instrument ins;
        ins.name = words[1];
        ins.line = line;
        for (auto& i : score_.instruments) {
            if (i.name == ins.name) return Fail(line, "instrument '" + ins.name + "' is declared twice");
        }
        bool hasProgram = false;
        for (size_t w = 2; w < words.size(); ++w) {
            const std::string& opt = words[w];
            if (opt == "drums") {
                ins.drums = true;
                continue;
            }
            if (opt == "straight") {
                ins.straight = true;
                continue;
            }
            size_t eq = opt.find('=');
            if (eq == std::string::npos) return Fail(line, "instrument option '" + opt + "' is not key=value");
            std::string k = opt.substr(0, eq);
            std::string_view v = std::string_view(opt).substr(eq + 1);
            // Maps an option name to the field it fills and the range allowed. The pointers lead
            // into the local `ins`, so a new numeric option needs no more than a row here.
            struct Range {
                const char* key;
                int* field;
                int lo, hi;
            };
            Range ranges[] = {{"program", &ins.program, 0, 127}, {"bank", &ins.bank, 0, 127},
                              {"volume", &ins.volume, 0, 127},   {"pan", &ins.pan, 0, 127},
                              {"reverb", &ins.reverb, 0, 127},   {"chorus", &ins.chorus, 0, 127},
                              {"gate", &ins.gate, 1, 100},       {"humanize", &ins.humanize, 0, 30}};
            bool known = false;
            for (auto& r : ranges) {
                if (k != r.key) continue;
                known = true;
                if (!ToNumber(v, *r.field) || *r.field < r.lo || *r.field > r.hi) {
                    return Fail(line, k + " '" + std::string(v) + "' is not " + std::to_string(r.lo) + " to " +
                                          std::to_string(r.hi));
                }
                if (k == "program") hasProgram = true;
            }
            if (k == "center") {
                known = true;
                State s;
                size_t pos = 0;
                int pitch = 0;
                // A plain number is a MIDI pitch. Otherwise a note name is read with a fresh
                // State, so "c" means octave 4, pitch 60, and "c5" is 72.
                if (!ToNumber(v, ins.center)) {
                    if (!ParseNoteName(v, pos, s, pitch, line) || pos != v.size()) return false;
                    ins.center = pitch;
                }
                // Voicing spreads chords from center - 6 to center + 5. These limits keep that
                // span within 6 to 120, inside the MIDI range.
                if (ins.center < 12 || ins.center > 115) return Fail(line, "center is out of range");
            }
            if (!known) return Fail(line, "unknown instrument option '" + k + "'");
        }
        // The drum kit may go without a program; a pitched instrument must name its sound.
        if (!hasProgram && !ins.drums) return Fail(line, "instrument '" + ins.name + "' needs program=N");
        if (ins.drums) {
            for (auto& i : score_.instruments) {
                if (i.drums) return Fail(line, "only one drums instrument: they share channel 10");
            }
            ins.channel = kDrumChannel;
        } else {
            int used = 0;
            for (auto& i : score_.instruments) used += i.drums ? 0 : 1;
            // A MIDI port has 16 channels, and one is kept for drums even when the score has none.
            if (used >= 15) return Fail(line, "more than 15 pitched instruments");
            // Pitched instruments take channels in order and step over the drum channel: the one
            // whose turn falls on kDrumChannel gets the next number, and later ones stay shifted
            // by one.
            ins.channel = used < kDrumChannel ? used : used + 1;
        }
        score_.instruments.push_back(ins);
        return true;
    }

    // ---- checks that need the whole file ---------------------------------------------------

    bool Check() {
        for (auto& [name, p] : patterns_) {
            if (!p.groove) continue;
            // ExecGroove divides the bar by the steps in whole ticks. A remainder would let the
            // groove end short of the bar line and push what follows out of time.
            if (score_.BarTicks() % p.steps) {
                return Fail(p.line, "a bar of " + FormatTicks(score_.BarTicks()) + " does not divide into " +
                                        std::to_string(p.steps) + " steps");
            }
        }
        if (parts_.empty()) return Fail(1, "the score has no parts");
        // Harmony is optional. When present it must be laid out before Play, because ChordAt looks
        // chords up there.
        return harmonyLine_ == 0 || ReadHarmony();
    }

    // The chords of the whole loop, which parts follow wherever they name chord tones without a
    // chord of their own.
    bool ReadHarmony() {
        int64_t cursor = 0;
        State st;
        st.duration = score_.BarTicks();  // a chord lasts a bar unless it says otherwise
        if (!HarmonyExec(0, harmony_.tokens.size(), st, cursor)) return false;
        // The harmony has to fill the loop exactly, so that every tick a part can play at has a
        // chord.
        if (cursor != score_.LoopTicks()) {
            return Fail(harmonyLine_, "harmony lasts " + FormatLength(cursor, score_.BarTicks()) + ", the loop is " +
                                          FormatLength(score_.LoopTicks(), score_.BarTicks()));
        }
        return true;
    }

    // The counterpart of Exec for chord symbols. `st` and `cursor` run on through repeats, so a
    // length set in one pass holds for the next.
    bool HarmonyExec(size_t begin, size_t end, State& st, int64_t& cursor) {
        for (size_t t = begin; t < end; ++t) {
            const Token& tok = harmony_.tokens[t];
            const std::string& w = tok.text;
            if (w == "|:") {
                // The inner call plays the tokens between the marks; then `t` jumps to the closing
                // mark, so they are not read once more.
                size_t close = harmony_.match[t];
                int times = 2;
                if (harmony_.tokens[close].text.size() > 2) {
                    ToNumber(std::string_view(harmony_.tokens[close].text).substr(2), times);
                }
                for (int k = 0; k < times; ++k) {
                    if (!HarmonyExec(t + 1, close, st, cursor)) return false;
                }
                t = close;
                continue;
            }
            if (w == "|") {
                // A bar line takes no time. It asserts that the cursor stands at the start of a
                // bar, which catches a wrong length close to where it was written.
                if (cursor % score_.BarTicks()) {
                    return Fail(tok.line, "bar check failed: " + FormatTicks(cursor % score_.BarTicks()) +
                                              " past the start of bar " + std::to_string(cursor / score_.BarTicks() + 1));
                }
                continue;
            }
            size_t colon = w.find(':');
            // "Am7/G:2" splits into "Am7/G" and a half note. Without a colon the whole word is the
            // symbol and the last length stays in force.
            std::string_view sym = std::string_view(w).substr(0, colon);
            if (colon != std::string::npos) {
                if (!ParseDuration(std::string_view(w).substr(colon + 1), st.duration, tok.line)) return false;
            }
            if (sym != "%" && !ParseChordSymbol(sym, st, tok.line)) return false;
            // The flag is set just when a symbol was read, and that symbol was also stored below.
            // So past this line '%' finds a previous entry for back() to return.
            if (!st.chord.set) return Fail(tok.line, "'%' repeats the chord before it, but there is none");
            // The cursor only moves forward, so changes_ stays sorted by tick, as the binary
            // search in ChordAt requires.
            changes_.push_back({cursor, st.chord});
            HarmonyChange change{cursor, std::string(sym == "%" ? score_.harmony.back().symbol : sym), {}};
            for (int i : st.chord.intervals) change.pitchClasses.push_back((st.chord.root + i) % 12);
            // A slash bass that is also a chord tone appears twice: C/E lists 0, 4, 7 and then 4
            // again.
            if (st.chord.bass != st.chord.root) change.pitchClasses.push_back(st.chord.bass);
            score_.harmony.push_back(std::move(change));
            cursor += st.duration;
        }
        return true;
    }

    // The chord a part follows at `tick`: its own from '=', else the harmony's, moved with the
    // pattern it sounds in.
    bool ChordAt(const State& st, int64_t tick, Chord& out) const {
        if (st.chord.set) {
            // No transposition here: ParseChordSymbol and ExecCall have already moved this chord.
            // Adding st.transpose would count it twice.
            out = st.chord;
            return true;
        }
        // Finds the first change after `tick`; the one before it is sounding. A change exactly at
        // `tick` already counts.
        auto it = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                   [](int64_t t, const auto& c) { return t < c.first; });
        if (it == changes_.begin()) return false;
        out = std::prev(it)->second;
        // Harmony chords are stored untransposed, so the move happens on the copy. The double
        // modulo keeps the result from 0 to 11: root 1 moved by -3 is -2, which becomes 10.
        out.root = ((out.root + st.transpose) % 12 + 12) % 12;
        out.bass = ((out.bass + st.transpose) % 12 + 12) % 12;
        return true;
    }

    // ---- playing ---------------------------------------------------------------------------

    bool Play() {
        for (size_t pi = 0; pi < parts_.size(); ++pi) {
            const RawPart& part = parts_[pi];
            int index = -1;
            for (size_t i = 0; i < score_.instruments.size(); ++i) {
                if (score_.instruments[i].name == part.instrument) index = static_cast<int>(i);
            }
            if (index < 0) return Fail(part.line, "part for unknown instrument '" + part.instrument + "'");
            VoiceBuild vb;
            // Stays valid while the part plays, since the list of instruments no longer changes
            // after reading.
            vb.instrument = &score_.instruments[static_cast<size_t>(index)];
            // Humanising is seeded by instrument and part, so every bake gives the same file.
            vb.random = 1469598103934665603ull;
            for (char c : part.instrument) vb.random = (vb.random ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            // The position of the part counts too, so two parts of one instrument differ.
            // Inserting or reordering parts therefore changes the humanised velocities of those
            // that shift.
            vb.random ^= pi + 1;
            State st;
            std::vector<std::string> stack;
            if (!Exec(part.body, 0, part.body.tokens.size(), st, vb, stack)) return false;
            // WithinLoop has caught parts that are too long; this catches those that end early.
            if (vb.cursor != score_.LoopTicks()) {
                return Fail(part.line, "part '" + part.instrument + "' lasts " +
                                           FormatLength(vb.cursor, score_.BarTicks()) + ", the loop is " +
                                           FormatLength(score_.LoopTicks(), score_.BarTicks()));
            }
            Voice v;
            v.instrument = index;
            v.line = part.line;
            for (auto& p : vb.notes) {
                Note n = p.note;
                // The gate acts on the full length, ties included. Whole-number division can give
                // 0, as 2 ticks at 45 percent do, and the minimum of 1 keeps the note's end after
                // its start.
                n.length = std::max<int64_t>(1, p.written * p.gate / 100);
                v.notes.push_back(n);
            }
            v.controls = std::move(vb.controls);
            score_.voices.push_back(std::move(v));
        }
        return CheckControllersLoop();
    }

    // A controller that ends the loop at another value than it starts would jump at the seam.
    bool CheckControllersLoop() {
        for (size_t i = 0; i < score_.instruments.size(); ++i) {
            const Instrument& ins = score_.instruments[i];
            // Voices of one instrument share its channel, so their controls are judged together.
            std::map<int, std::vector<std::pair<Control, int>>> byController;
            for (auto& v : score_.voices) {
                if (v.instrument != static_cast<int>(i)) continue;
                for (auto& c : v.controls) byController[c.controller].push_back({c, v.line});
            }
            for (auto& [cc, list] : byController) {
                // A ramp stores its later steps before whatever the part writes under it, and
                // voices are appended one after another, so the list is not in time order. Stable
                // sorting keeps the stored order at equal ticks, where the last one counts.
                std::stable_sort(list.begin(), list.end(),
                                 [](auto& a, auto& b) { return a.first.tick < b.first.tick; });
                // The value in force at the start: the instrument's own setting or the resting
                // value of the controller, unless the score sets one at tick 0. Other controllers
                // have no known start and must be set there.
                std::optional<int> start;
                switch (cc) {
                    case 7: start = ins.volume; break;
                    case 10: start = ins.pan; break;
                    case 91: start = ins.reverb; break;
                    case 93: start = ins.chorus; break;
                    case 11: start = 127; break;
                    case 1: case 64: start = 0; break;
                    default: break;
                }
                for (auto& [c, line] : list) {
                    if (c.tick == 0) start = c.value;
                }
                int end = list.back().first.value;
                // With volume=100 and a lone "cc7=80" in bar 3, the loop would start at 100 and
                // come back at 80, so it is refused. A "cc7=80" at tick 0 makes it pass.
                if (!start || *start != end) {
                    return Fail(list.back().second,
                                "cc" + std::to_string(cc) + " of '" + ins.name + "' ends the loop at " +
                                    std::to_string(end) + " but starts it at " +
                                    (start ? std::to_string(*start) : std::string("an unset value")) +
                                    ": set it at the start so the loop does not jump");
                }
            }
        }
        return true;
    }

    // Plays tokens `begin` up to but not including `end`. `stack` names the patterns being played,
    // for messages and to catch a pattern that calls itself.
    bool Exec(const Body& body, size_t begin, size_t end, State& st, VoiceBuild& vb,
              std::vector<std::string>& stack) {
        for (size_t t = begin; t < end; ++t) {
            const Token& tok = body.tokens[t];
            if (tok.text == "|:") {
                size_t close = body.match[t];
                int times = 2;
                const std::string& closing = body.tokens[close].text;
                if (closing.size() > 2) ToNumber(std::string_view(closing).substr(2), times);
                // The passes share `st`, so changes add up: from octave 4, "|: o+ c :|" plays c in
                // octave 5 and then in octave 6. A pattern call with a count starts afresh
                // instead.
                for (int k = 0; k < times; ++k) {
                    if (!Exec(body, t + 1, close, st, vb, stack)) return false;
                }
                t = close;
                continue;
            }
            // "token*N" plays a note, chord or rest N times ("r:1*8" rests eight bars).
            size_t star = tok.text.rfind('*');
            int times = 1;
            // ExecCall reads the '*' of a call itself, because there it can stand beside '^'.
            if (tok.text[0] != '@' && star != std::string::npos && star > 0) {
                if (!ToNumber(std::string_view(tok.text).substr(star + 1), times) || times < 1 || times > 256) {
                    return Fail(tok.line, "repeat count of '" + tok.text + "' is not 1 to 256");
                }
                Token single{tok.text.substr(0, star), tok.line};
                for (int k = 0; k < times; ++k) {
                    // Testing after each pass ends a long repeat at the first one that leaves the
                    // loop.
                    if (!ExecToken(single, st, vb, stack) || !WithinLoop(tok, vb)) return false;
                }
                continue;
            }
            if (!ExecToken(tok, st, vb, stack) || !WithinLoop(tok, vb)) return false;
        }
        return true;
    }

    // Stops runaway repeats early instead of playing them out.
    bool WithinLoop(const Token& tok, const VoiceBuild& vb) {
        // Standing exactly at the end is allowed; that is where a complete part finishes.
        if (vb.cursor > score_.LoopTicks()) {
            return Fail(tok.line, "the part runs past the end of the loop (" +
                                      FormatLength(score_.LoopTicks(), score_.BarTicks()) + ")");
        }
        if (vb.notes.size() + vb.controls.size() > kMaxEvents) {
            return Fail(tok.line, "the part has more than " + std::to_string(kMaxEvents) + " notes and controls");
        }
        return true;
    }

    // Decides the kind of a token by its first characters, and the order of the tests matters:
    // "cc7=90" must be seen as a control before the letter c is taken for a note. Settings return
    // early; what is left sounds or rests and moves the cursor.
    bool ExecToken(const Token& tok, State& st, VoiceBuild& vb, std::vector<std::string>& stack) {
        const std::string& w = tok.text;
        const int line = tok.line;
        const Instrument& ins = *vb.instrument;
        if (w == "|") {
            int64_t bar = score_.BarTicks();
            if (vb.cursor % bar) {
                std::string where = stack.empty() ? "" : " (in pattern '" + stack.back() + "')";
                return Fail(line, "bar check failed: " + FormatTicks(vb.cursor % bar) + " past the start of bar " +
                                      std::to_string(vb.cursor / bar + 1) + where);
            }
            return true;
        }
        char c0 = w[0];
        // Drum names ("ohat", "ride", "vibraslap") win over the letters that start other tokens.
        bool drumWord = false;
        // Looks at the leading letters and digits, so "ohat:8" is found by "ohat". Without this
        // "ohat" would be read as an octave and "vibraslap" as a velocity.
        if (ins.drums) {
            size_t q = 0;
            while (q < w.size() && std::isalnum(static_cast<unsigned char>(w[q]))) ++q;
            drumWord = DrumNote(std::string_view(w).substr(0, q)).has_value();
        }
        if (c0 == '@') return ExecCall(tok, st, vb, stack);
        if (c0 == 'o' && w.size() >= 2 && !drumWord) {
            std::string_view v = std::string_view(w).substr(1);
            int o = 0;
            if (v == "+") o = st.octave + 1;
            else if (v == "-") o = st.octave - 1;
            else if (!ToNumber(v, o)) return Fail(line, "octave '" + w + "' is not o0 to o9, o+ or o-");
            // Relative steps pass the same test, so 'o+' above octave 9 is an error and does not
            // stick at 9.
            if (o < 0 || o > 9) return Fail(line, "octave " + std::to_string(o) + " is out of range");
            st.octave = o;
            return true;
        }
        if (c0 == 'v' && w.size() >= 2 && !drumWord) {
            std::string_view v = std::string_view(w).substr(1);
            int n = 0;
            if (!ToNumber(v, n)) return Fail(line, "velocity '" + w + "' is not vN, v+N or v-N");
            // A sign makes the change relative: at 90, "v-20" gives 70 and "v70" sets 70 outright.
            // Leaving the range is an error here, whereas accents and humanising are clamped.
            st.velocity = (v[0] == '+' || v[0] == '-') ? st.velocity + n : n;
            if (st.velocity < 1 || st.velocity > 127) return Fail(line, "velocity leaves 1 to 127");
            return true;
        }
        if (!drumWord && w.rfind("cc", 0) == 0 && w.size() > 2 && std::isdigit(static_cast<unsigned char>(w[2]))) {
            return ExecControl(tok, vb);
        }
        if (c0 == '=') {
            if (w == "=") {
                st.chord.set = false;  // back to the score's harmony
                return true;
            }
            return ParseChordSymbol(std::string_view(w).substr(1), st, line);
        }
        if (c0 == '~') {
            size_t pos = 1;
            int64_t d = st.duration;
            // The null pointers switch modifiers off, so in "~:4>" the '>' is left over and fails
            // the next test.
            if (!ParseLengthAndMods(w, pos, st, d, nullptr, nullptr, line)) return false;
            if (pos != w.size()) return Fail(line, "'~' takes only a duration, e.g. '~:4'");
            if (vb.last.empty()) return Fail(line, "'~' continues nothing: no note sounds before it");
            // Lengthens the notes already stored instead of adding new ones, so a tied chord is
            // struck once. After a pattern of tokens this also reaches its last notes, as `last`
            // is shared with it.
            for (size_t i : vb.last) vb.notes[i].written += d;
            vb.cursor += d;
            return true;
        }

        // Everything else sounds (or rests) for a duration.
        std::vector<int> pitches;
        size_t pos = 0;
        std::string_view head = w;
        std::string_view suffix;
        bool rest = false;
        int chordOctave = -1;
        if (c0 == '[') {
            size_t close = w.rfind(']');
            if (close == std::string::npos) return Fail(line, "chord '" + w + "' is not closed with ']'");
            head = std::string_view(w).substr(1, close - 1);
            suffix = std::string_view(w).substr(close + 1);
            auto notes = Words(head);
            if (notes.empty()) return Fail(line, "chord '" + w + "' is empty");
            for (size_t n = 0; n < notes.size(); ++n) {
                size_t p = 0;
                int pitch = 0;
                if (!ParseHead(notes[n], p, st, ins, vb.cursor, pitch, line)) return false;
                // A chord has one length for all its notes, so a duration on a single one is
                // refused.
                if (p != notes[n].size()) {
                    return Fail(line, "'" + notes[n] + "' inside a chord: the duration goes after the ']'");
                }
                // Notes after the first may change the octave, but what follows the chord goes on
                // from the first: after "[c4 g c5]" a plain "d" is d4.
                if (n == 0) chordOctave = st.octave;
                pitches.push_back(pitch);
            }
            st.octave = chordOctave;
        } else if (c0 == '{') {
            size_t close = w.find('}');
            if (close == std::string::npos) return Fail(line, "chord symbol '" + w + "' is not closed with '}'");
            std::string_view sym = std::string_view(w).substr(1, close - 1);
            suffix = std::string_view(w).substr(close + 1);
            // A chord named in braces stays in force like one set with '=', so a later '{}' or
            // chord tone uses it.
            if (!sym.empty() && !ParseChordSymbol(sym, st, line)) return false;
            Chord chord;
            if (!ChordAt(st, vb.cursor, chord)) {
                return Fail(line, "'{}' sounds the current chord, but none is named and the score has no harmony");
            }
            pitches = Voicing(chord, ins.center);
        } else if (!drumWord && (w == "r" || w.rfind("r:", 0) == 0)) {
            rest = true;
            suffix = std::string_view(w).substr(1);
        } else {
            int pitch = 0;
            if (!ParseHead(w, pos, st, ins, vb.cursor, pitch, line)) return false;
            pitches.push_back(pitch);
            suffix = std::string_view(w).substr(pos);
        }

        size_t sp = 0;
        int64_t d = st.duration;
        // Local copies, so accent and gate marks hold for this token alone. The length is
        // different: ParseLengthAndMods writes it back to the state.
        int velocity = st.velocity, gate = ins.gate;
        if (!ParseLengthAndMods(suffix, sp, st, d, &velocity, &gate, line)) return false;
        if (sp != suffix.size()) return Fail(line, "cannot read '" + std::string(suffix) + "' in '" + w + "'");
        if (rest) {
            // A rest leaves nothing to tie to, so '~' after it is an error.
            vb.last.clear();
            vb.cursor += d;
            return true;
        }
        vb.last.clear();
        for (int p : pitches) {
            // Tested here because transposition, octave and chord tones have all been added by
            // now.
            if (p < 0 || p > 127) return Fail(line, "'" + w + "' is outside the MIDI pitch range");
            int vel = velocity;
            // Shifts the velocity by a random amount within plus or minus `humanize`: with 5, the
            // remainder by 11 is 0 to 10, less 5 gives -5 to 5. Each note of a chord draws its
            // own, and the order of the draws decides the outcome.
            if (ins.humanize) {
                vb.random ^= vb.random << 13;
                vb.random ^= vb.random >> 7;
                vb.random ^= vb.random << 17;
                vel += static_cast<int>(vb.random % static_cast<uint64_t>(2 * ins.humanize + 1)) - ins.humanize;
            }
            vel = std::clamp(vel, 1, 127);
            // Taken before the note is added, so the size is the index it will get.
            vb.last.push_back(vb.notes.size());
            // The 0 stands in for the length, which Play works out from `d` and `gate`.
            vb.notes.push_back({{vb.cursor, 0, p, vel}, d, gate});
        }
        vb.cursor += d;
        return true;
    }

    // Plays "@name" with options in any order: "@riff^-3*2" plays riff twice, three semitones
    // down. Several '^' add up, while the last '*' counts.
    bool ExecCall(const Token& tok, State& st, VoiceBuild& vb, std::vector<std::string>& stack) {
        std::string_view w = tok.text;
        size_t p = 1;
        while (p < w.size() && (std::isalnum(static_cast<unsigned char>(w[p])) || w[p] == '_' || w[p] == '-')) ++p;
        std::string name(w.substr(1, p - 1));
        if (name.empty()) return Fail(tok.line, "'" + std::string(w) + "' needs a pattern name");
        int transpose = 0, times = 1;
        while (p < w.size()) {
            char k = w[p++];
            size_t q = p;
            if (q < w.size() && (w[q] == '+' || w[q] == '-')) ++q;
            while (q < w.size() && std::isdigit(static_cast<unsigned char>(w[q]))) ++q;
            int n = 0;
            if ((k != '^' && k != '*') || !ToNumber(w.substr(p, q - p), n)) {
                return Fail(tok.line, "cannot read '" + std::string(w) + "': use @name, @name^N (transpose), @name*N");
            }
            if (k == '^') transpose += n;
            if (k == '*') times = n;
            p = q;
        }
        if (times < 1 || times > 256) return Fail(tok.line, "repeat count of '" + std::string(w) + "' is not 1 to 256");
        auto it = patterns_.find(name);
        if (it == patterns_.end()) return Fail(tok.line, "unknown pattern '" + name + "'");
        // Looks through all the patterns being played, so a loop by way of another pattern is
        // caught as well.
        if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
            return Fail(tok.line, "pattern '" + name + "' plays itself");
        }
        const Pattern& pat = it->second;
        stack.push_back(name);
        for (int k = 0; k < times; ++k) {
            // A pattern starts from its caller's settings each time and hands none of its own back.
            State inner = st;
            // Drum pitches select sounds rather than notes, so a drums instrument ignores '^'.
            if (!vb.instrument->drums) inner.transpose += transpose;
            // A chord handed down by the caller holds its pitch classes already moved by earlier
            // calls, so just this call's amount is added: root 9 up 5 is 14, which wraps to 2.
            if (inner.chord.set && transpose && !vb.instrument->drums) {
                inner.chord.root = ((inner.chord.root + transpose) % 12 + 12) % 12;
                inner.chord.bass = ((inner.chord.bass + transpose) % 12 + 12) % 12;
            }
            bool ok = pat.groove ? ExecGroove(pat, inner, vb)
                                 : Exec(pat.body, 0, pat.body.tokens.size(), inner, vb, stack);
            if (!ok) return false;
        }
        // Not reached on failure, which does no harm since the parse ends there.
        stack.pop_back();
        return true;
    }

    // Lays the rows over one another: cells at the same index start together, and the cursor moves
    // once for the whole grid.
    bool ExecGroove(const Pattern& pat, const State& st, VoiceBuild& vb) {
        const Instrument& ins = *vb.instrument;
        // Exact, because Check has made sure the steps divide the bar.
        int64_t step = score_.BarTicks() / pat.steps;
        std::vector<int> sounds;
        for (auto& row : pat.rows) {
            int pitch = 0;
            if (auto d = DrumNote(row.sound)) {
                pitch = *d;
            } else if (row.sound.size() > 1 && row.sound[0] == 'n' && ToNumber(std::string_view(row.sound).substr(1), pitch) &&
                       pitch >= 0 && pitch <= 127) {
                // A numbered sound follows the transposition unless the instrument is a drum kit;
                // a drum name keeps its fixed pitch.
                pitch += ins.drums ? 0 : st.transpose;
            } else {
                return Fail(row.line, "unknown groove sound '" + row.sound + "' (a drum name or nNN)");
            }
            sounds.push_back(pitch);
        }
        size_t steps = pat.rows[0].cells.size();
        // Groove hits are not recorded in `last`, so a '~' after a groove has nothing to continue.
        vb.last.clear();
        for (size_t s = 0; s < steps; ++s) {
            // Going step by step, not row by row, stores the notes in time order.
            for (size_t r = 0; r < pat.rows.size(); ++r) {
                char c = pat.rows[r].cells[s];
                if (c == '.') continue;
                // From velocity 90, 'X' gives 108, 'x' 90 and 'o' 49, since 90 * 55 / 100 is cut
                // to a whole number.
                int vel = c == 'X' ? st.velocity + kAccent : c == 'o' ? st.velocity * 55 / 100 : st.velocity;
                if (ins.humanize) {
                    vb.random ^= vb.random << 13;
                    vb.random ^= vb.random >> 7;
                    vb.random ^= vb.random << 17;
                    vel += static_cast<int>(vb.random % static_cast<uint64_t>(2 * ins.humanize + 1)) - ins.humanize;
                }
                vel = std::clamp(vel, 1, 127);
                vb.notes.push_back({{vb.cursor + static_cast<int64_t>(s) * step, 0, sounds[r], vel}, step, ins.gate});
            }
        }
        // Silent cells take time too, so a groove lasts its full width even if it ends on dots.
        vb.cursor += static_cast<int64_t>(steps) * step;
        return true;
    }

    // Stores controls at the cursor without moving it. ExecToken calls this just for "cc" and a
    // digit, so an '=' sits at index 3 or later and the subtraction below cannot wrap.
    bool ExecControl(const Token& tok, VoiceBuild& vb) {
        std::string_view w = tok.text;
        size_t eq = w.find('=');
        int cc = 0, from = 0, to = 0;
        if (eq == std::string_view::npos || !ToNumber(w.substr(2, eq - 2), cc) || cc < 0 || cc > 127) {
            return Fail(tok.line, "controller '" + std::string(w) + "' is not ccN=V or ccN=A>B:duration");
        }
        std::string_view v = w.substr(eq + 1);
        size_t gt = v.find('>');
        if (gt == std::string_view::npos) {
            if (!ToNumber(v, from) || from < 0 || from > 127) {
                return Fail(tok.line, "controller value in '" + std::string(w) + "' is not 0 to 127");
            }
            vb.controls.push_back({vb.cursor, cc, from});
            return true;
        }
        size_t colon = v.find(':');
        int64_t d = 0;
        // The order of the tests matters: the positions of '>' and ':' are checked before the text
        // is cut at them.
        if (colon == std::string_view::npos || colon < gt || !ToNumber(v.substr(0, gt), from) ||
            !ToNumber(v.substr(gt + 1, colon - gt - 1), to) || from < 0 || from > 127 || to < 0 || to > 127 ||
            !ParseDuration(v.substr(colon + 1), d, tok.line)) {
            return Fail(tok.line, "controller ramp '" + std::string(w) + "' is not ccN=A>B:duration");
        }
        // A ramp moves in 32nd-note steps and takes no time of its own: notes go on under it.
        int64_t steps = std::max<int64_t>(1, d / (kTicksPerQuarter / 8));
        // Lies outside 0 to 127, so the first value is sent in every case.
        int lastValue = -1;
        // Runs to `steps` inclusive, so both ends are reached: 0 to 100 in four steps gives 0, 25,
        // 50, 75, 100.
        for (int64_t i = 0; i <= steps; ++i) {
            int value = static_cast<int>(std::lround(from + (to - from) * static_cast<double>(i) / static_cast<double>(steps)));
            // Skips values the controller already has. A ramp from 10 to 11 in eight steps sends
            // 10 at once and 11 at the halfway step, and nothing more.
            if (value == lastValue) continue;
            // Multiplying before dividing puts the last step exactly at the end of the ramp.
            vb.controls.push_back({vb.cursor + d * i / steps, cc, value});
            lastValue = value;
        }
        return true;
    }

    // ---- the pieces of a note token --------------------------------------------------------

    bool ParseNoteName(std::string_view w, size_t& pos, State& st, int& pitch, int line) {
        static constexpr int kClass[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        // Capitals matter for the 'center' option alone; ParseHead passes on just the small
        // letters a to g.
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(w[pos])));
        if (letter < 'a' || letter > 'g') return Fail(line, "'" + std::string(w) + "' is not a note");
        int pc = kClass[letter - 'a'];
        ++pos;
        while (pos < w.size() && (w[pos] == '#' || w[pos] == 'b')) pc += w[pos++] == '#' ? 1 : -1;
        size_t q = pos;
        while (q < w.size() && std::isdigit(static_cast<unsigned char>(w[q]))) ++q;
        if (q > pos) {
            int o = 0;
            ToNumber(w.substr(pos, q - pos), o);
            if (o > 9) return Fail(line, "octave in '" + std::string(w) + "' is out of range");
            st.octave = o;
            pos = q;
        }
        // Octave 4 puts c at 60 and a at 69. The pitch class may lie outside 0 to 11 and then
        // crosses the octave as in notation: cb4 is 59, the same key as b3.
        pitch = 12 * (st.octave + 1) + pc + st.transpose;
        return true;
    }

    // Reads the part of a token that names its pitch and leaves `pos` where the length and
    // modifiers begin. `tick` is needed to find the chord that a chord tone refers to.
    bool ParseHead(std::string_view w, size_t& pos, State& st, const Instrument& ins, int64_t tick, int& pitch,
                   int line) {
        if (w.empty()) return Fail(line, "empty note");
        char c = w[0];
        if (ins.drums) {
            size_t q = 0;
            while (q < w.size() && std::isalnum(static_cast<unsigned char>(w[q]))) ++q;
            // Drum names come first, since "kick" or "crash" would otherwise be an unknown token
            // or the note c.
            if (auto d = DrumNote(w.substr(0, q))) {
                pitch = *d;
                pos = q;
                return true;
            }
        }
        if (c == 'n' && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1]))) {
            size_t q = 1;
            while (q < w.size() && std::isdigit(static_cast<unsigned char>(w[q]))) ++q;
            ToNumber(w.substr(1, q - 1), pitch);
            if (!ins.drums) pitch += st.transpose;
            pos = q;
            return true;
        }
        if (c == '%') {
            Chord chord;
            if (!ChordAt(st, tick, chord)) {
                return Fail(line, "'" + std::string(w) + "' names a chord tone, but no chord is set");
            }
            if (w.size() < 2) return Fail(line, "'%' needs a chord tone: %1 to %9, %r, %t, %f or %s");
            char k = w[1];
            pos = 2;
            if (k >= '1' && k <= '9') {
                auto voicing = Voicing(chord, ins.center);
                size_t n = static_cast<size_t>(k - '1');
                // Counts up through the voicing and goes on an octave higher when it runs out. For
                // C around 60 the voicing is 55, 60, 64, so %1 is 55 and %4 is 67.
                pitch = voicing[n % voicing.size()] + 12 * static_cast<int>(n / voicing.size());
                while (pos < w.size() && (w[pos] == '+' || w[pos] == '-')) pitch += w[pos++] == '+' ? 12 : -12;
                return true;
            }
            if (k != 'r' && k != 't' && k != 'f' && k != 's') {
                return Fail(line, "'" + std::string(w) + "' is not a chord tone: %1 to %9, %r, %t, %f or %s");
            }
            // One digit, which stays in force like the octave of a named note.
            if (pos < w.size() && std::isdigit(static_cast<unsigned char>(w[pos]))) st.octave = w[pos++] - '0';
            int base = 12 * (st.octave + 1);
            // %r sounds the slash bass where there is one, while the other tones count from the
            // true root. No transposition is added, as ChordAt returns a chord that already has
            // it.
            pitch = k == 'r' ? base + chord.bass : base + chord.root + chord.Degree(k);
            return true;
        }
        if (c >= 'a' && c <= 'g') return ParseNoteName(w, pos, st, pitch, line);
        return Fail(line, "unknown token '" + std::string(w) + "'");
    }

    // Adds up lengths joined by '+': "2+8" is a half and an eighth, 5/8 of a whole note. `ticks`
    // is cleared at the start and filled as parts are read, so it holds no usable value after a
    // failure.
    bool ParseDuration(std::string_view s, int64_t& ticks, int line) {
        ticks = 0;
        size_t pos = 0;
        while (true) {
            size_t q = pos;
            while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) ++q;
            int value = 0;
            if (q == pos || !ToNumber(s.substr(pos, q - pos), value)) {
                return Fail(line, "duration '" + std::string(s) + "' is not 1, 2, 4, 8, 16, 32 or 64");
            }
            int64_t base = 0;
            for (int v : {1, 2, 4, 8, 16, 32, 64}) {
                if (v == value) base = kWholeTicks / v;
            }
            if (!base) return Fail(line, "duration '" + std::string(s) + "' is not 1, 2, 4, 8, 16, 32 or 64");
            pos = q;
            int64_t add = base, part = base;
            // Each dot adds half of what was added before: a quarter with one dot is 3/8 of a
            // whole note, with two dots 7/16.
            while (pos < s.size() && s[pos] == '.') {
                add /= 2;
                part += add;
                ++pos;
            }
            // A triplet lasts two thirds of its written value, dots included, so the 't' has to
            // follow them.
            if (pos < s.size() && s[pos] == 't') {
                part = part * 2 / 3;
                ++pos;
            }
            ticks += part;
            if (pos < s.size() && s[pos] == '+') {
                ++pos;
                continue;
            }
            break;
        }
        if (pos != s.size()) return Fail(line, "cannot read duration '" + std::string(s) + "'");
        return true;
    }

    // ":4." and the modifiers '>' (accent), '\'' (staccato), '_' (full length) after a note.
    bool ParseLengthAndMods(std::string_view w, size_t& pos, State& st, int64_t& d, int* velocity, int* gate,
                            int line) {
        // Without a colon `d` keeps the value the caller put in, which is the last length used.
        if (pos < w.size() && w[pos] == ':') {
            size_t q = pos + 1;
            // Stops at the first character that cannot belong to a length, so ":8.>" yields "8."
            // and leaves the '>' for the modifiers.
            while (q < w.size() && (std::isdigit(static_cast<unsigned char>(w[q])) || w[q] == '.' || w[q] == 't' ||
                                    w[q] == '+')) {
                ++q;
            }
            if (!ParseDuration(w.substr(pos + 1, q - pos - 1), d, line)) return false;
            st.duration = d;
            pos = q;
        }
        // Marks may be combined: ">'" is accented and short, and ">>" adds the accent twice. Of
        // several gate marks the last one counts.
        while (velocity && pos < w.size() && (w[pos] == '>' || w[pos] == '\'' || w[pos] == '_')) {
            char m = w[pos++];
            if (m == '>') *velocity += kAccent;
            if (m == '\'') *gate = kStaccatoGate;
            if (m == '_') *gate = 100;
        }
        return true;
    }

    // Reads a root, a quality and an optional slash bass. The state is written at the very end, so
    // a symbol that fails leaves the old chord in place.
    bool ParseChordSymbol(std::string_view sym, State& st, int line) {
        auto pitchClass = [](std::string_view s, size_t& p, int& pc) {
            static constexpr int kClass[] = {9, 11, 0, 2, 4, 5, 7};
            if (p >= s.size() || s[p] < 'A' || s[p] > 'G') return false;
            pc = kClass[s[p++] - 'A'];
            // A 'b' or '#' right after the letter belongs to the root, so "Bbm7" is B flat with
            // quality "m7".
            if (p < s.size() && (s[p] == '#' || s[p] == 'b')) pc += s[p++] == '#' ? 1 : -1;
            return true;
        };
        size_t p = 0;
        int root = 0;
        if (!pitchClass(sym, p, root)) {
            return Fail(line, "chord '" + std::string(sym) + "' does not start with a root A to G");
        }
        // The search starts after the root, and what lies between the two is the quality: "Am7/G"
        // gives "m7" with bass 7.
        size_t slash = sym.find('/', p);
        std::string_view quality = sym.substr(p, slash == std::string_view::npos ? std::string_view::npos : slash - p);
        const ChordQuality* found = nullptr;
        for (auto& q : Qualities()) {
            if (q.name == quality) found = &q;
        }
        if (!found) return Fail(line, "unknown chord quality '" + std::string(quality) + "' in '" + std::string(sym) + "'");
        int bass = root;
        if (slash != std::string_view::npos) {
            size_t b = slash + 1;
            if (!pitchClass(sym, b, bass) || b != sym.size()) {
                return Fail(line, "slash bass of '" + std::string(sym) + "' is not a note A to G");
            }
        }
        st.chord.set = true;
        // Wrapping is needed even without transposition, as "Cb" comes out of the reader as -1 and
        // is stored as 11.
        st.chord.root = ((root + st.transpose) % 12 + 12) % 12;
        st.chord.bass = ((bass + st.transpose) % 12 + 12) % 12;
        st.chord.intervals = found->intervals;
        return true;
    }

    // Close position in the octave around the instrument's centre: successive chords share
    // their common tones and move the others by small steps.
    static std::vector<int> Voicing(const Chord& chord, int center) {
        std::set<int> pitches;
        for (int i : chord.intervals) {
            int pc = (chord.root + i) % 12;
            // Picks the one pitch of this class between center - 6 and center + 5. Around 60,
            // class 7 lands on 55, class 0 on 60 and class 4 on 64. An F chord gives 57, 60, 65,
            // so the shared c stays where it was.
            int p = center - 6 + ((pc - (center - 6)) % 12 + 12) % 12;
            pitches.insert(p);
        }
        // The set hands the pitches over in ascending order, which the numbering of %1 to %9
        // relies on. The slash bass is not among them.
        return {pitches.begin(), pitches.end()};
    }

    // A view of the caller's text, which must stay alive until Run returns.
    std::string_view text_;
    Score score_;
    std::string error_;
    // Unchanged after reading, so ExecCall can hold a reference to a pattern while others play
    // inside it.
    std::map<std::string, Pattern> patterns_;
    std::vector<RawPart> parts_;
    Body harmony_;
    int harmonyLine_ = 0;
    // Start tick and chord, in time order and untransposed; the lookup side of the harmony, filled
    // in step with score_.harmony.
    std::vector<std::pair<int64_t, Chord>> changes_;
};

}  // namespace

// `fileName` is not opened; it stands at the head of error messages and is kept in the score.
ParseResult ParseScore(std::string_view text, std::string_view fileName) { return Parser(text, fileName).Run(); }

ParseResult LoadScore(const std::string& path) {
    // Binary mode leaves line ends as they are; ReadLines removes the carriage returns. An empty
    // file opens well and then fails for want of a 'loop' line.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult r;
        r.error = path + ": cannot open the score";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScore(text.str(), path);
}

// Opens the drum table, which is private to this source, to other code.
std::optional<int> DrumNoteNumber(std::string_view name) { return DrumNote(name); }

}  // namespace pelloria::music
