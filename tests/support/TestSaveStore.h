#pragma once
// A save store on a fresh folder for the screens' tests, opened again as a new run of the game
// would open it. Fixtures take it as a base, so tests reach `save`, `prefs`, `dir` and `settings`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria::test {

class TestSaveStore {
protected:
    // The shipped save settings, with no key from the environment. Call as
    // ASSERT_NO_FATAL_FAILURE(LoadSettings()).
    void LoadSettings() {
        unsetenv("PELLORIA_SAVE_KEY");
        std::string error;
        auto s = SaveSettings::Load(&error);
        ASSERT_TRUE(s) << error;
        settings = *s;
    }

    // A new run on the same folder: what was committed is read back. The frame commits whatever is
    // still pending at its end; so does this, before the run ends.
    SaveData& Restart() {
        if (prefs) {
            EXPECT_TRUE(prefs->Save());
        }
        save.reset();
        prefs.reset();
        prefs = Preferences::Open(dir->Path());
        save = std::make_unique<SaveData>(*prefs, dir->Path(), settings);
        save->Load();
        return *save;
    }

    std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
    SaveSettings settings;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
};

}  // namespace pelloria::test
