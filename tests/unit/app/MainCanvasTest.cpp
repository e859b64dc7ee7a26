// The main menu: its new marks follow the store's new items, its large buttons come back up however
// they are released, and every button asks for its own screen.
#include "app/MainCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "GameTables.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "app/FrameComponents.h"
#include "data/BackgroundData.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/PointerInput.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace pelloria {
namespace {

// Sets up a small hand-written main menu over the real tables, with a save kept in a temporary
// folder. Each test gets its own folder, preferences and save, so purchases made in one test do
// not show up in another.
class MainCanvasTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Forced, because an earlier test in the same process may have emptied or replaced the
        // tables.
        test::LoadGameTables(true);
        RegisterUiComponents();
        RegisterFrameComponents();
        // Removed before the settings load, so that a value in the developer's environment cannot
        // affect the result.
        unsetenv("PELLORIA_SAVE_KEY");
        std::string error;
        auto settings = SaveSettings::Load(&error);
        ASSERT_TRUE(settings) << error;
        prefs = Preferences::Open(dir->Path());
        save = std::make_unique<SaveData>(*prefs, dir->Path(), *settings);
        save->Load();
        // The characters and background buttons get a newMark child; the studio and story buttons
        // have none.
        Element& root = Build(R"({"name":"mainCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
            "components":[{"type":"Canvas"},{"type":"MainCanvas"}],"children":[
            {"name":"characterButton","components":[{"type":"Image"},{"type":"MainButton"}],"children":[{"name":"newMark"}]},
            {"name":"backgroundButton","components":[{"type":"Image"},{"type":"MainButton"}],"children":[{"name":"newMark"}]},
            {"name":"studioButton","components":[{"type":"Image"},{"type":"MainButton"}]},
            {"name":"storyButton","components":[{"type":"Image"},{"type":"UIButton"}]},
            {"name":"storyCursor","rect":{"pos":[100,0]}}]})");
        canvas = root.Find<MainCanvas>();
    }
    void TearDown() override {
        // The scene goes first, while the save still exists, then the save, then the preferences
        // it was built on: the reverse of the order in SetUp.
        SceneFixture::TearDown();
        save.reset();
        prefs.reset();
    }
    // Reads newMark without a null check, so use it just for the two buttons built with that
    // child.
    bool Marked(MainButton* b) { return b->newMark->ActiveSelf(); }

    // Created with the fixture, so the path is ready for SetUp. Being declared first it is
    // destroyed last, after the preferences and the save are closed.
    std::unique_ptr<test::TempDir> dir = std::make_unique<test::TempDir>();
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
    MainCanvas* canvas = nullptr;
};

TEST_F(MainCanvasTest, NewMarksLightOnlyTheButtonOfTheirTable) {
    // Taken from the table itself, so the id is certain to be a background whatever rows the table
    // holds.
    const int background = BackgroundData::At(0).Key();
    // The cases cover no new item, one of each kind, both together, and an id that must light
    // neither button.
    const struct {
        std::vector<int> newItems;
        bool character, backgroundMark;
    } cases[] = {{{}, false, false}, {{background}, false, true}, {{101001}, true, false},
                 {{101001, background}, true, true}, {{999999999}, false, false}};
    for (const auto& c : cases) {
        // The cases share one save, so items still marked as new from the previous case are viewed
        // first. The loop runs over a copy, which stays valid even if viewing an item changes the
        // save's own collection.
        for (int id : std::set<int>(save->NewPartsItems())) save->ViewedItem(id);
        for (int id : c.newItems) save->PurchaseItem(id, true);
        canvas->Refresh();
        EXPECT_EQ(Marked(canvas->characterButton), c.character) << c.newItems.size();
        EXPECT_EQ(Marked(canvas->backgroundButton), c.backgroundMark) << c.newItems.size();
    }
}

TEST_F(MainCanvasTest, ALargeButtonSinksWhileHeldAndComesBackWhenReleasedAnywhere) {
    MainButton* b = canvas->studioButton;
    PointerEvent e;
    b->OnPointerDown(e);
    // Thirty frames are half a second, which must be enough for the button to settle at nine
    // tenths of its size.
    Frames(30);
    EXPECT_NEAR(b->GetElement().localScale.x, 0.9f, 1e-4f);
    // Released outside the button: no click, but the button still comes back up.
    b->OnPointerUp(e);
    Frames(30);
    EXPECT_NEAR(b->GetElement().localScale.x, 1.0f, 1e-4f);
}

TEST_F(MainCanvasTest, EachButtonAsksForItsOwnScreen) {
    int characters = 0, studio = 0;
    // Each menu entry has a signal of its own. One click against two gives different totals, so
    // crossed or shared signals would show up in the counts.
    Subscription a = MainCanvas::MenuPressed(MainCanvas::Menu::Characters).Connect([&] { ++characters; });
    Subscription s = MainCanvas::MenuPressed(MainCanvas::Menu::Studio).Connect([&] { ++studio; });
    PointerEvent e;
    canvas->characterButton->OnPointerClick(e);
    canvas->studioButton->OnPointerClick(e);
    canvas->studioButton->OnPointerClick(e);
    // A screen not in the game yet is told in the log, and nothing else happens.
    Log::StartCapture();
    // Nothing is connected for the story, so this click takes the logging path; the capture starts
    // after the other clicks to hold just its output.
    canvas->storyButton->OnPointerClick(e);
    const std::string log = Log::StopCapture();
    EXPECT_EQ(characters, 1);
    EXPECT_EQ(studio, 2);
    EXPECT_NE(log.find("CloverWorld"), std::string::npos) << log;
}

TEST_F(MainCanvasTest, TheStoryCursorSwingsFifteenUnitsLeftAndBack) {
    Element* cursor = canvas->storyCursor;
    Frame();
    // Both extremes start from the position after one frame and can then only move apart.
    float lowest = cursor->anchoredPosition.x, highest = lowest;
    // Two seconds of frames have to include both ends of the swing: 100, where the cursor was
    // built, and 85, fifteen units to the left. The margin of half a unit below is there because
    // frames sample the motion and may miss the exact turning points.
    for (int i = 0; i < 120; ++i) {
        Frame();
        lowest = std::min(lowest, cursor->anchoredPosition.x);
        highest = std::max(highest, cursor->anchoredPosition.x);
    }
    EXPECT_NEAR(highest, 100.0f, 0.5f);
    EXPECT_NEAR(lowest, 85.0f, 0.5f);
}

}  // namespace
}  // namespace pelloria
