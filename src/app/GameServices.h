#pragma once
// Owns the run's save store: makes it on the game's preferences, loads it once, and tells the
// player when progress cannot be saved or a saved value was damaged.
#include <memory>

namespace pelloria {


class GameServices {
public:
    // Makes the save store on the game's preferences and loads it (once per run); the game then
    // reaches it through SaveData::Instance().
    static void LoadSaveData();
    // Tells the player when progress cannot be saved or a saved value was damaged.
    static void ReportSaveProblems();
    // Tears the store down (tests, shutdown).
    static void Reset();
};

}  // namespace pelloria
