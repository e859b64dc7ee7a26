/*
 * Builds the popups from their shipped templates over a real save and a fixed clock, so a test can
 * play a player's visit by setting the time, clicking buttons and reading balances. SetUp goes
 * from tables and component types to clock, save and templates, and builds the canvas last because
 * it names those templates. The clock and the game day are shared by the whole process, so
 * TearDown puts both back.
 */
#pragma once
// The daily screens as the main scene holds them: the game's tables, a save store in a fresh
// folder, the shipped layouts of the mission list, reward, attendance, wheel and options popups
// with the shared message boxes, and a clock the test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameTables.h"
#include "GameTemplates.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "TestSaveStore.h"
#include "app/FrameComponents.h"
#include "app/GameDay.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "platform/core/Clock.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "progression/ProgressionComponents.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria::test {

class ProgressionFixture : public SceneFixture, protected TestSaveStore {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadGameTables();
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterProgressionComponents();
        ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
        Localization::Instance().SetCurrentLanguage("en");
        SetNow("2026-05-01 09:00:00");
        GameDay::Reset();
        // A fatal assertion inside a called function ends only that function; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(LoadSettings());
        Restart();
        ASSERT_NO_FATAL_FAILURE(LoadShippedTemplates());
        Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"MissionList"},{"template":"Option"},{"template":"SpinWheelMenu"},
            {"template":"Attendance"},{"template":"MissionReward"},{"template":"MessageBoxYesNoWithLong"},{"template":"MessageBox"}]})");
        PopupManager::Instance()->Initialize();
    }
    void TearDown() override {
        // The scene is torn down first, while the save and preferences its popups work with still
        // exist.
        SceneFixture::TearDown();
        save.reset();
        prefs.reset();
        Clock::UseSystemClock();
        GameDay::Reset();
    }

    // Takes local time as "2026-05-01 09:00:00". Text that does not parse fails the test and
    // leaves the clock as it was.
    static void SetNow(const std::string& local) {
        auto t = Clock::ParseLocal(local);
        ASSERT_TRUE(t) << local;
        Clock::Set(*t);
    }

    // Calls the button's handler directly, without a pointer position. The check for being active
    // up the whole hierarchy stands in for a player's view, so a button in a closed popup fails
    // instead of firing.
    static void Click(UIButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->GetElement().ActiveInHierarchy()) << b->GetElement().Name() << " is not on screen";
        PointerEvent e;
        b->OnPointerClick(e);
    }
    int Cookies() const { return save->variables.Cookie.Value(); }

};

}  // namespace pelloria::test
