// pelloria-sim: plays a player who never pays through the game's own systems, one day at a time,
// and writes the days as CSV and a chart.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "Chart.h"
#include "Simulation.h"

int main(int argc, char** argv) {
    using namespace pelloria::sim;
    Options o;
    CLI::App app{"Plays a non-paying player's days through the game's own systems"};
    // The range is inclusive, so 0 or 3651 is refused while parsing; without the flag the default
    // from Options stands.
    app.add_option("--days", o.days, "Game days to play")->check(CLI::Range(1, 3650));
    app.add_option("--seed", o.seed, "Seed of the game's random draws");
    app.add_option("--out", o.out, "Folder for days.csv, days.png and the simulated save");
    app.add_flag("--check", o.check, "Fail when an invariant breaks (balances, credits, stored grades)");
    // On a bad value or --help this macro returns from main, so no folder is made and nothing is
    // played.
    CLI11_PARSE(app, argc, argv);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // Test ec, not the return value, which is also false when the folder already exists.
    if (ec) {
        std::cerr << "pelloria-sim: cannot make " << o.out << ": " << ec.message() << "\n";
        return 2;
    }
    Result r;
    std::string error;
    if (!Run(o, r, error)) {
        std::cerr << "pelloria-sim: " << error << "\n";
        return 2;
    }
    // A failed write is only reported: the chart, the summary and the exit code do not depend on
    // it.
    if (!WriteCsv(r, o.out + "/days.csv")) std::cerr << "pelloria-sim: cannot write " << o.out << "/days.csv\n";
    if (!WriteChart(r, o.out + "/days.png")) std::cerr << "pelloria-sim: cannot write " << o.out << "/days.png\n";
    for (const std::string& f : r.faults) std::cerr << "invariant broken: " << f << "\n";
    for (const std::string& u : r.unreached) std::cout << "not reached: " << u << "\n";
    std::cout << SummaryLine(r, o.days) << "\n";
    // Faults are printed either way, but give exit code 1 only with --check; 2 means the run could
    // not be set up.
    return o.check && !r.faults.empty() ? 1 : 0;
}
