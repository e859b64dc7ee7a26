#pragma once
// The studio as the main scene holds it: the game's tables and rig, a save store in a fresh folder,
// the shipped layouts of the studio's popups and the shared message boxes in a popup layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameTables.h"
#include "GameTemplates.h"
#include "GlTestContext.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "TestSaveStore.h"
#include "app/FrameComponents.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "data/Tables.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/PointerInput.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "studio/StudioComponents.h"

namespace pelloria::test {

class StudioFixture : public SceneFixture, protected TestSaveStore {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        LoadGameTables();
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterStudioComponents();
        ASSERT_NO_FATAL_FAILURE(LoadSettings());
        Restart();
        ASSERT_NO_FATAL_FAILURE(LoadShippedTemplates());
        Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"BackgroundSelector"},{"template":"BackgroundEditor"},{"template":"Studio"},
            {"template":"ScreenShotOrShare"},{"template":"MessageBoxYesNo"},{"template":"MessageBox"}]})");
        PopupManager::Instance()->Initialize();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        save.reset();
        prefs.reset();
    }

    static void Click(UIButton* b) {
        ASSERT_NE(b, nullptr);
        PointerEvent e;
        b->OnPointerClick(e);
    }
    static void Answer(bool yes) {
        MessageBoxYesNo* box = MessageBoxYesNo::Instance();
        ASSERT_TRUE(box && box->IsOpened());
        Click(yes ? box->yesButton : box->noButton);
    }

};

}  // namespace pelloria::test
