#pragma once
// What the player is told about the save store, in their terms: a store that saves nothing this
// run and why, a repaired store with what came back and what was lost, damaged values, and the
// cause of commits that fail during play. Each text is told once per run.
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/StoreFault.h"

namespace pelloria {

class SaveData;

class SaveNotices {
public:
    struct State {
        bool unsaved = false;                  // the run plays on a store in memory
        StoreFault openFault = StoreFault::None;  // why the store could not be opened
        StoreFault commitFault = StoreFault::None;  // why commits fail now
        bool pending = false;                  // changes wait to be written
        const SaveData* save = nullptr;
    };

    // The translated texts to show now, oldest cause first, leaving out those told before.
    std::vector<std::string> Take(const State& state);
    void Reset() { told_.clear(); }

private:
    std::set<std::string> told_;  // translation keys told this run
};

}  // namespace pelloria
