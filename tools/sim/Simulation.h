#pragma once
// A player who never pays, played day by day through the game's own classes: the attendance popup,
// the gacha's free draw, the clover charge of a stage start, the editor's quest score and the
// quest's grade and rewards. Each day's balances and progress become one row.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pelloria::sim {

// Where currency came from on a day.
enum class Source { Start, Attendance, Mission, Wheel, Quest, Auto, Ad, Count };
const char* SourceName(Source s);

struct DayRow {
    int day = 0;
    int clover = 0, cookie = 0, potion = 0;
    int cleared = 0, bronze = 0, silver = 0, gold = 0;
    int parts = 0, variations = 0;
    int starts = 0;  // episode starts paid that day
    int wheels = 0;  // spin wheels accepted that day
    int prizeDraws = 0;  // parts from the attendance's and the wheel's prize draws
    int paidDraws = 0;   // parts drawn for cookies in the boutique
    int ads = 0;         // free-cookie advertisements watched
    int autoRewards = 0; // automatic reward draws of Gold episodes
    int spentCookies = 0, spentClovers = 0, spentPotions = 0;
    bool stuck = false;
    // Earned that day, by source, per currency (clover, cookie, potion).
    std::array<std::array<int, 3>, static_cast<int>(Source::Count)> earned{};
};

struct Options {
    int days = 30;
    std::uint64_t seed = 1;
    std::string out = "sim-out";
    bool check = false;
};

struct Result {
    std::vector<DayRow> rows;
    std::vector<std::string> faults;  // broken invariants, one line each
    int clearedOnDay = 0;             // the day the last episode was first cleared; 0 if never
    int goldOnDay = 0;
    int episodes = 0;                 // quests in the story
    std::vector<std::string> unreached;  // prices, rewards and chances of the data never met
};

// Plays `options.days` days in a fresh save under options.out; false (with a message) when the
// game's tables or layouts could not be loaded.
bool Run(const Options& options, Result& result, std::string& error);

std::string SummaryLine(const Result& result, int days);
bool WriteCsv(const Result& result, const std::string& path);

}  // namespace pelloria::sim
