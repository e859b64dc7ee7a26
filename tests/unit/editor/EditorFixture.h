#pragma once
// The dressing room as the main scene holds it: the game's tables and rig, a save store in a fresh
// folder, the shipped layouts of the editor's popups and the shared message boxes in a popup
// layer, and the camera that draws the editor's figure into its picture.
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
#include "character/ColorVariationManager.h"
#include "character/RenderTextureCamera.h"
#include "data/Tables.h"
#include "editor/EditorComponents.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria::test {

class EditorFixture : public SceneFixture, protected TestSaveStore {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        LoadGameTables();
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterEditorComponents();
        ASSERT_NO_FATAL_FAILURE(LoadSettings());
        Restart();
        ASSERT_NO_FATAL_FAILURE(LoadShippedTemplates());
        Build(R"({"name":"popupCamera","position":[0,0],"components":[
            {"type":"Camera","z":-9.35,"clear":true,"renderRoots":["popupWorld"]},{"type":"RenderTextureCamera"}]})");
        Build(R"({"name":"popupWorld","position":[0,0],"children":[
            {"name":"editorCharacter","active":false,"position":[0,-4.75],"scale":[0.0094,0.0094]}]})");
        Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"CharacterSelector"},{"template":"CharacterEditor"},{"template":"CharacterProfilePopup"},
            {"template":"InputPlayerName"},{"template":"LookCodePopup"},{"template":"MessageBoxYesNo"},{"template":"MessageBox"}]})");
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
    static void ClickElement(Element* e) {
        ASSERT_NE(e, nullptr);
        Click(e->Find<UIButton>());
    }
    // Answers the open yes/no box.
    static void Answer(bool yes) {
        MessageBoxYesNo* box = MessageBoxYesNo::Instance();
        ASSERT_TRUE(box && box->IsOpened());
        Click(yes ? box->yesButton : box->noButton);
    }

};

}  // namespace pelloria::test
