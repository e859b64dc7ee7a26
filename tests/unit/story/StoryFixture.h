#pragma once
// The story as the main scene holds it: the game's tables, a save store in a fresh folder, the
// shipped layouts of the story's popups (the dialog on a canvas of its own, the map, the stage
// start, the quest cards) and the shared message box.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameTables.h"
#include "GlTestContext.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "TestSaveStore.h"
#include "app/FrameComponents.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "story/Dialog.h"
#include "story/Episode.h"
#include "story/StoryComponents.h"

namespace pelloria::test {

class StoryFixture : public SceneFixture, protected TestSaveStore {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        LoadGameTables();
        ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
        Localization::Instance().SetCurrentLanguage("en");
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterStoryComponents();
        ASSERT_NO_FATAL_FAILURE(LoadSettings());
        Restart();
        const std::filesystem::path templates = std::string(PELLORIA_ASSET_DIR) + "/templates";
        std::string error;
        for (const auto& f : std::filesystem::recursive_directory_iterator(templates)) {
            if (f.path().extension() != ".json") continue;
            const std::string name = std::filesystem::relative(f.path(), templates).replace_extension().generic_string();
            auto data = ParseTemplate(name, f.path().string(), error);
            ASSERT_TRUE(data) << error;
            Templates::Instance().Add(std::move(*data));
        }
        Build(R"({"name":"storyWorld","position":[0,0]})");
        Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"CloverWorld"},{"template":"StageStart"},{"template":"StageAutoRewardList"},
            {"template":"CodiQuestStart"},{"template":"CodiQuestResult"},{"template":"MessageBox"}]})");
        Build(R"({"name":"storyCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"Dialog"},{"template":"DialogLog"}]})");
        PopupManager::Instance()->Initialize();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        save.reset();
        prefs.reset();
    }

    // An episode built from a template of the test's own under the story's world.
    Episode* MakeEpisode(const std::string& name, const std::string& json) {
        AddTemplate(name, json);
        Element* world = SceneManager::Instance().FindPath("storyWorld");
        Element* root = Templates::Instance().Instantiate(name, world);
        return root ? root->Find<Episode>() : nullptr;
    }

    // Taps the dialog whenever a page is shown, until the episode ends or `limit` taps are made.
    int TapThrough(Episode& episode, int limit = 200) {
        int taps = 0;
        for (int frame = 0; frame < 20000 && !episode.IsCompleted() && taps < limit; ++frame) {
            Frame();
            if (Dialog* dialog = Dialog::Instance(); dialog && dialog->IsWaitingForTap()) {
                dialog->OnClickedNextButton();
                ++taps;
            }
        }
        return taps;
    }

    static void Click(UIButton* b) {
        ASSERT_NE(b, nullptr);
        PointerEvent e;
        b->OnPointerClick(e);
    }

};

}  // namespace pelloria::test
