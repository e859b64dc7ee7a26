#pragma once
// Owns the run's save store: makes it on the game's preferences, loads it once, and tells the
// player when progress cannot be saved, was repaired, or a saved value was damaged.
#include <memory>

namespace pelloria {

class GameServices {
public:
    // Makes the save store on the game's preferences and loads it (once per run); the game then
    // reaches it through SaveData::Instance().
    static void LoadSaveData();
    // Tells the player what went wrong with the store and was not told yet, one message box at a
    // time. Run at the end of the main scene's start and again whenever the cause of failing
    // commits changes.
    static void ReportSaveProblems();
    // Tears the store down (tests, shutdown).
    static void Reset();
};

}  // namespace pelloria
