/*
 * Checks that a camera component draws into a target it creates and drops on request, and that
 * this target's colour texture can become a saved character's thumbnail. The tests compare what
 * the component hands out with the camera's targetTexture, since the two must change together. The
 * last test needs no camera and feeds the thumbnail decoder bytes that are no picture.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "character/RenderTextureCamera.h"
#include "character/Thumbnail.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Canvas.h"

namespace pelloria::test {
namespace {

struct PopupCamera {
    Element element{"PopupCamera"};
    // Members are initialised from top to bottom, so element must stay declared above the two
    // references that AddComponent returns.
    Camera& camera = element.AddComponent<Camera>();
    RenderTextureCamera& rtc = element.AddComponent<RenderTextureCamera>();
};

TEST(RenderTextureCamera, ReleaseWithoutATargetDoesNothing) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    PopupCamera p;
    p.rtc.ReleaseTexture();
    EXPECT_EQ(p.rtc.Texture(), nullptr);
    EXPECT_EQ(p.camera.targetTexture, nullptr);
    EXPECT_EQ(RenderTextureCamera::Instance(), &p.rtc);
}

TEST(RenderTextureCamera, TargetIsCutToWholePixelsAndGivesAThumbnailOfThatSize) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    PopupCamera p;
    // The fractions are cut, not rounded: rounding would turn 640.7 into 641, so the width is the
    // telling value here.
    RenderTarget* target = p.rtc.CreateTexture(glm::vec2(640.7f, 720.2f));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 640);
    EXPECT_EQ(target->Height(), 720);
    EXPECT_EQ(p.camera.targetTexture, target);

    TestCharacter c;
    const SaveData::Character record = c->Save(0, *target->ColorTexture());
    const auto picture = ThumbnailSprite(record.thumbnail);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 720);
    EXPECT_EQ(picture->pivot, glm::vec2(0.5f, 0.5f));

    p.rtc.ReleaseTexture();
    EXPECT_EQ(p.camera.targetTexture, nullptr);
    EXPECT_EQ(p.rtc.Texture(), nullptr);
}

TEST(RenderTextureCamera, ASecondCreateReplacesTheFirstTarget) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    PopupCamera p;
    p.rtc.CreateTexture(32, 32);
    RenderTarget* second = p.rtc.CreateTexture(48, 16);
    ASSERT_TRUE(second);
    EXPECT_EQ(p.camera.targetTexture, second);
    EXPECT_EQ(second->Width(), 48);
}

TEST(Thumbnail, EmptyOrBrokenBytesGiveNoPicture) {
    ASSERT_TRUE(Gl().Ok()) << Gl().Error();
    EXPECT_FALSE(ThumbnailSprite({}));
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4};
    // The capture keeps whatever the failed decoding logs out of the test output.
    Log::StartCapture();
    EXPECT_FALSE(ThumbnailSprite(junk));
    Log::StopCapture();
}

}  // namespace
}  // namespace pelloria::test
