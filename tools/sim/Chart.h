#pragma once
// The simulation's curve as a picture: balances above, episodes cleared and Gold below, one step
// per day.
#include <string>

#include "Simulation.h"

namespace pelloria::sim {

bool WriteChart(const Result& result, const std::string& pngPath);

}  // namespace pelloria::sim
