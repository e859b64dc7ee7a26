#pragma once
// What the main scene brings up before the popups: push messaging and analytics, the save store,
// advertising. Owns the run's save store.
#include <functional>
#include <memory>

namespace pelloria {

class SaveData;
class IPopup;

class GameServices {
public:
    static void InitializePush();
    // Makes the save store on the game's preferences and loads it (once per run).
    static void LoadSaveData();
    static void InitializeAds();
    // Tells the player when progress cannot be saved or a saved value was damaged.
    static void ReportSaveProblems();
    static SaveData* Save();
    // Tears the store down (tests, shutdown).
    static void Reset();

    // Installed by later screens of the game.
    static inline std::function<void()> initializePush;
    static inline std::function<void()> initializeAds;
    static inline std::function<void(IPopup&)> updateAchievedMission;
};

}  // namespace pelloria
