// Sources on a real mixer (SDL's dummy audio driver in tests): short sounds decoded whole on their
// own channels, music streamed, one stream at a time.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <string>

namespace pelloria {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioDevice::Open()); }
    static void TearDownTestSuite() { AudioDevice::Close(); }
    static std::string Track(const std::string& name) { return std::string(PELLORIA_ASSET_DIR) + "/audio/" + name + ".ogg"; }
};

TEST_F(AudioSourceTest, AStreamedTrackPlaysPausesResumesFollowsItsVolumeAndStops) {
    AudioSource music;
    music.stream = true;
    music.loop = true;
    music.SetClipPath(Track("bgm_main"));
    music.SetVolume(0.25f);
    music.Play();
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_TRUE(music.Clip()->IsStream());
    EXPECT_EQ(music.Clip()->Chunk(), nullptr);  // nothing decoded up front
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    EXPECT_TRUE(music.IsPlaying());
    music.UnPause();
    EXPECT_FALSE(music.IsPaused());
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, TheNextStreamedTrackTakesTheStreamWhileShortSoundsPlayOnBeside) {
    AudioSource main, boutique, click;
    for (AudioSource* m : {&main, &boutique}) {
        m->stream = true;
        m->loop = true;
    }
    main.SetClipPath(Track("bgm_main"));
    boutique.SetClipPath(Track("bgm_boutique"));
    click.SetClipPath(Track("click"));
    main.Play();
    click.Play();
    EXPECT_FALSE(click.Clip()->IsStream());
    EXPECT_TRUE(main.IsPlaying());
    boutique.Play();
    EXPECT_TRUE(boutique.IsPlaying());
    EXPECT_FALSE(main.IsPlaying());  // its stream was taken
    main.Stop();                      // stopping a source that lost the stream leaves the new one alone
    EXPECT_TRUE(boutique.IsPlaying());
}

TEST_F(AudioSourceTest, AMissingTrackIsSilentAndNeverPlays) {
    AudioSource music;
    music.stream = true;
    music.SetClipPath(Track("no_such_track"));
    music.Play();
    EXPECT_EQ(music.Clip(), nullptr);
    music.SetVolume(0.5f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
}  // namespace pelloria
