/*
 * Checks buttons, toggles, background music, touch bursts and safe-area panels in a live scene.
 * Each test builds a small element tree from JSON, drives a component by direct calls, and
 * advances time with Frame or Frames before reading volumes, scales or anchors. A frame lasts 1/60
 * s, so frame counts are chosen against the fade and tween lengths. Some state, such as the safe
 * area held by Application, outlives a test's own tree.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "app/BgmPlayer.h"
#include "app/FrameComponents.h"
#include "app/SafeArea.h"
#include "app/SoundPlayer.h"
#include "app/TouchEffect.h"
#include "app/UIButton.h"
#include "platform/runtime/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"

namespace pelloria {
namespace {

class WidgetsTest : public test::SceneFixture {
protected:
    // The base scene comes first, then the component registrations, which must be done before a
    // test calls Build with JSON that names types such as UIButton or SafeArea.
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
        RegisterFrameComponents();
    }
    // Calls the handler directly with a default event, so no pointer position or hit test takes
    // part.
    static void Click(UIButton* b) {
        PointerEvent e;
        b->OnPointerClick(e);
    }
};

TEST_F(WidgetsTest, ADisabledButtonIsSilentAndInertAndEnablingRestoresItsLook) {
    Element& e = Build(R"({"name":"b","components":[{"type":"Image","color":"#ffffff"},{"type":"UIButton","disableTextColor":"#808080"}],
                          "children":[{"name":"label","components":[{"type":"Text","color":"#ff0000"}]}]})");
    auto* b = e.Find<UIButton>();
    int clicks = 0;
    b->onPointerClick = [&] { ++clicks; };
    SoundPlayer* sound = SoundPlayer::Instance();
    // The disabled click has to come first: a null playing source only shows silence while no
    // earlier click has made a sound.
    b->Disable();
    Click(b);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sound->PlayingSource(), nullptr);
    // Hex 80 is 128, hence 128/255 per channel. The label's red is replaced while disabled and
    // must come back from what the button remembered.
    EXPECT_EQ(b->text->color, glm::vec4(128.0f / 255, 128.0f / 255, 128.0f / 255, 1));
    b->Enable();
    EXPECT_EQ(b->text->color, glm::vec4(1, 0, 0, 1));
    Click(b);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sound->PlayingSource(), &sound->Source(SoundSourceType::Button));
}

TEST_F(WidgetsTest, AToggleShownOffSwitchesOnWithTheNextClick) {
    Element& e = Build(R"({"name":"t","components":[{"type":"ToggleButton"}],"children":[{"name":"disableMark"}]})");
    auto* t = e.Find<ToggleButton>();
    int on = 0, off = 0, clicks = 0;
    t->onEnabled = [&] { ++on; };
    t->onDisabled = [&] { ++off; };
    t->onPointerClick = [&] { ++clicks; };
    // OnDisabled is the method and onDisabled the callback. The sum on line of checks below stays
    // 0 only if the method leaves both callbacks alone.
    t->OnDisabled();  // shows the off state, runs nothing
    EXPECT_EQ(on + off, 0);
    EXPECT_FALSE(t->IsOn());
    Click(t);
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(t->IsOn());
    Click(t);
    EXPECT_EQ(off, 1);
    EXPECT_FALSE(t->IsOn());
    // The plain click callback runs for both directions, beside the on or off callback.
    EXPECT_EQ(clicks, 2);
}

class BgmPlayerTest : public WidgetsTest {
protected:
    BgmPlayer* player = nullptr;
    void SetUp() override {
        WidgetsTest::SetUp();
        // The music object has no components in its JSON; the player is added in code. The pointer
        // is borrowed from the element, so it is good only while the scene stands.
        player = &Build(R"({"name":"music"})").AddComponent<BgmPlayer>();
    }
};

TEST_F(BgmPlayerTest, TheFirstChangeOnlyFadesTheNewTrackIn) {
    player->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    // Three frames are 0.05 s, a quarter of the 0.2 s fade-in. Had the player first waited out a
    // fade-out with nothing to fade, the track would not be playing yet.
    Frames(3);
    AudioSource& main = player->Source(BgmSourceType::Main);
    EXPECT_EQ(player->PlayingSource(), &main);
    EXPECT_TRUE(main.IsPlaying());
    EXPECT_LT(main.Volume(), 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(main.Volume(), 1.0f);
}

TEST_F(BgmPlayerTest, TheNewTrackStartsOnlyAfterTheOldOneFadedOut) {
    player->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    // Twenty frames are about 0.33 s, enough to finish the first fade-in so that the next change
    // starts from full volume.
    Frames(20);
    player->ChangeBgm(BgmSourceType::Boutique, 0.2f, 0.2f);
    Frames(6);  // 0.1 s: the main theme is fading, the boutique has not started
    AudioSource& main = player->Source(BgmSourceType::Main);
    AudioSource& boutique = player->Source(BgmSourceType::Boutique);
    EXPECT_TRUE(main.IsPlaying());
    EXPECT_FALSE(boutique.IsPlaying());
    EXPECT_EQ(player->PlayingSource(), &main);
    // With the 6 frames before, 26 frames make about 0.43 s, just past the 0.4 s that fade-out and
    // fade-in take together.
    Frames(20);
    EXPECT_FALSE(main.IsPlaying());
    EXPECT_TRUE(boutique.IsPlaying());
    EXPECT_EQ(player->PlayingSource(), &boutique);
}

TEST_F(BgmPlayerTest, ChangingToThePlayingTrackFadesItOutAndBackIn) {
    player->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    Frames(20);
    player->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
    // Half of the 0.2 s fade-out has passed, so the volume must have dropped even though the track
    // asked for is already playing.
    Frames(6);
    EXPECT_LT(player->Source(BgmSourceType::Main).Volume(), 0.9f);
    Frames(30);
    EXPECT_FLOAT_EQ(player->Source(BgmSourceType::Main).Volume(), 1.0f);
    EXPECT_TRUE(player->Source(BgmSourceType::Main).IsPlaying());
}

TEST_F(BgmPlayerTest, UnpausingATrackAFadeLeftSilentAndStoppedBringsItBackAudible) {
    // Zero-length fades bring the track to its playing state within two frames, leaving no fade
    // running that could overwrite the volume set by hand below.
    player->ChangeBgm(BgmSourceType::Main, 0.0f, 0.0f);
    Frames(2);
    AudioSource& main = player->Source(BgmSourceType::Main);
    // Where a fade-out ends: at volume 0, stopped.
    main.SetVolume(0.0f);
    main.Stop();
    // Restarting the source alone would leave it playing at volume 0, so UnPause must restore the
    // volume too.
    player->UnPause();
    EXPECT_TRUE(main.IsPlaying());
    EXPECT_FLOAT_EQ(main.Volume(), 1.0f);
}

TEST_F(BgmPlayerTest, PauseAndUnpauseResumeTheChosenTrack) {
    player->ChangeBgm(BgmSourceType::Main, 0.0f, 0.0f);
    Frames(2);
    player->Pause();
    EXPECT_TRUE(player->Source(BgmSourceType::Main).IsPaused());
    player->UnPause();
    EXPECT_FALSE(player->Source(BgmSourceType::Main).IsPaused());
    EXPECT_TRUE(player->Source(BgmSourceType::Main).IsPlaying());
}

TEST_F(WidgetsTest, TwoQuickTouchesRestartTheBurstFromItsFirstScales) {
    AddTemplate("Burst", R"({"name":"Burst","components":[{"type":"TweenTouch"}],"children":[
        {"name":"effect1","components":[{"type":"Image"}]},{"name":"effect2","components":[{"type":"Image"}]}]})");
    Element& e = Build(R"({"name":"fx","components":[{"type":"Canvas"},{"type":"TouchEffect","effect":"Burst"}]})");
    auto* fx = e.Find<TouchEffect>();
    ASSERT_NE(fx->touchEffect, nullptr);
    TweenTouch* t = fx->touchEffect;
    // Twelve frames, 0.2 s, take the first image below its starting scale of 2, so the second
    // PlayTween interrupts a burst that is under way.
    t->PlayTween();
    Frames(12);
    EXPECT_LT(t->effect1->GetElement().localScale.x, 2.0f);
    t->PlayTween();
    // Read with no frame in between: PlayTween itself must put back scales 2 and 0.5 and full
    // alpha, not leave that to the first tick.
    EXPECT_FLOAT_EQ(t->effect1->GetElement().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(t->effect2->GetElement().localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(t->effect1->color.a, 1.0f);
    Frames(60);
    EXPECT_NEAR(t->effect1->GetElement().localScale.x, 0.0f, 1e-4f);
    EXPECT_NEAR(t->effect2->GetElement().localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->effect2->color.a, 0.0f, 1e-4f);
}

TEST_F(WidgetsTest, ThePanelKeepsItsAnchorsWithoutANotchAndAvoidsOne) {
    auto& app = Application::Instance();
    Element& e = Build(R"({"name":"panel","rect":{"anchorMin":[0.1,0.2],"anchorMax":[0.9,0.8]},"components":[{"type":"SafeArea"}]})");
    // A safe area equal to the screen means no inset, so the panel's own anchors from the JSON
    // must stay as they are.
    app.SetSafeArea({0, 0, static_cast<float>(app.ScreenSize().x), static_cast<float>(app.ScreenSize().y)});
    Frame();
    EXPECT_EQ(e.anchorMin, glm::vec2(0.1f, 0.2f));
    Element& notched = Build(R"({"name":"panel2","components":[{"type":"SafeArea"}]})");
    const float w = static_cast<float>(app.ScreenSize().x);
    // Insets of 64 on the left and right leave w - 128. The right edge is 64 + (w - 128) = w - 64,
    // so on a screen 1280 wide the anchors would be 0.05 and 0.95.
    app.SetSafeArea({64, 0, w - 128, static_cast<float>(app.ScreenSize().y)});
    Frame();
    EXPECT_FLOAT_EQ(notched.anchorMin.x, 64 / w);
    EXPECT_FLOAT_EQ(notched.anchorMax.x, (w - 64) / w);
    EXPECT_FLOAT_EQ(notched.anchorMin.y, 0.0f);
    EXPECT_FLOAT_EQ(notched.anchorMax.y, 1.0f);
    // Application is shared by the tests, so the full-screen area is put back for those that run
    // later.
    app.SetSafeArea({0, 0, w, static_cast<float>(app.ScreenSize().y)});
}

}  // namespace
}  // namespace pelloria
