// The studio's numbers: placement cycle, corner drag, snapping, text colour, photo shapes, the fit
// of an imported picture, the photo's name, what a text box keeps, the colours of placed letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameConst.h"
#include "studio/SceneRules.h"

namespace pelloria::scene {
namespace {

// Steps of 10 run from 0 to 100, which makes eleven values; the twelfth placement lands on 0
// again.
TEST(Placement, CyclesThroughElevenOffsets) {
    int offset = 0;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        seen.push_back(offset);
        offset = NextPlacementOffset(offset);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
}

// The new size is the original times the ratio of the pointer's distances from the centre, with
// each axis held between 0.5 and 1.7 in magnitude. The sign survives, so a mirrored entity stays
// mirrored: -1.2 * 1.5 = -1.8 becomes -1.7.
TEST(CornerDrag, ScaleFollowsTheDistanceWithinItsLimits) {
    struct Case {
        glm::vec2 original;
        float ratio;
        glm::vec2 expected;
    };
    for (const Case& c : {Case{{1, 1}, 3.0f, {1.7f, 1.7f}}, Case{{1, 1}, 0.2f, {0.5f, 0.5f}},
                          Case{{1, 1}, 1.25f, {1.25f, 1.25f}}, Case{{-1.2f, 1.2f}, 1.5f, {-1.7f, 1.7f}},
                          Case{{-1.0f, 1.0f}, 1.2f, {-1.2f, 1.2f}}}) {
        const glm::vec2 s = CornerDragScale(c.original, {100, 50}, glm::vec2(100, 50) * c.ratio);
        EXPECT_NEAR(s.x, c.expected.x, 1e-4f) << c.ratio;
        EXPECT_NEAR(s.y, c.expected.y, 1e-4f) << c.ratio;
    }
    // A drag from the very centre has no length to compare: the size stays.
    EXPECT_EQ(CornerDragScale({1.3f, 1.3f}, {0, 0}, {40, 0}), glm::vec2(1.3f, 1.3f));
}

TEST(CornerDrag, TurnsSnapToQuarterTurnsWithinThreeDegrees) {
    // The tolerance comes from the game's constants, but the cases are written for 3 degrees: with
    // another value, 2.9 and 86.9 would land on the other side of the limit.
    const float tol = static_cast<float>(GameConst::EntityRotateSnapAngle);
    struct Case {
        float in, out;
    };
    // Results are brought into the range from 0 up to but not including 360: 358 snaps to 0 and
    // not to 360, -10 becomes 350, and 720 + 91 is first reduced to 91, then snapped to 90.
    for (const Case& c : {Case{88.5f, 90}, Case{86.9f, 86.9f}, Case{358, 0}, Case{2.9f, 0}, Case{-10, 350},
                          Case{181, 180}, Case{268, 270}, Case{45, 45}, Case{720 + 91, 90}}) {
        EXPECT_NEAR(SnapToQuarterTurn(c.in, tol), c.out, 1e-3f) << c.in;
    }
    // A quarter turn of the pointer around the centre turns the entity by a quarter.
    EXPECT_NEAR(CornerDragRotation(0, {100, 0}, {0, 100}, tol), 90.0f, 1e-3f);
    // 10 - 90 = -80, which is 280 in the normal range; it is 10 away from 270, so nothing snaps.
    EXPECT_NEAR(CornerDragRotation(10, {100, 0}, {0, -100}, tol), 280.0f, 1e-3f);
    // A pointer on the centre has no direction, so the turn stays as it was.
    EXPECT_NEAR(CornerDragRotation(30, {100, 0}, {0, 0}, tol), 30.0f, 1e-3f);
}

TEST(TextBoxColour, DarkBoxesGetWhiteTextLightOnesBlack) {
    EXPECT_EQ(ProperTextColor({0.2f, 0.2f, 0.2f, 1}), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ProperTextColor({0.9f, 0.9f, 0.9f, 1}), (Color{0, 0, 0, 1}));
    // The change lies between these two greys and not at one half, so a grey of 0.62 still gets
    // white text.
    EXPECT_EQ(ProperTextColor({0.62f, 0.62f, 0.62f, 1}), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ProperTextColor({0.63f, 0.63f, 0.63f, 1}), (Color{0, 0, 0, 1}));
}

// A placed letter is white with a grey edge multiplied by its colour: a pale colour vanishes on the
// light pictures, a dark or greyish one turns the letter muddy.
TEST(LetterColours, NeitherPaleNorDarkNorGrey) {
    for (const Color& c : LetterColors) {
        SCOPED_TRACE(ToHexColor(c));
        EXPECT_GE(Brightness(c), 0.5f);
        EXPECT_LE(Brightness(c), 0.9f);
        // The gap between the largest and smallest channel is 0 for a grey and 1 for pure red; a
        // colour added to the palette needs at least 0.4 besides a brightness from 0.5 to 0.9.
        EXPECT_GE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.4f);
    }
}

TEST(PhotoShapes, GuideBarsAndPictureSizes) {
    const glm::ivec2 screen{2400, 1080};
    EXPECT_EQ(PhotoSize(PhotoShape::Whole, screen), glm::ivec2(2400, 1080));
    EXPECT_EQ(PhotoSize(PhotoShape::Square, screen), glm::ivec2(1080, 1080));
    // The upright picture keeps the full height and turns the screen's proportions round: 1080 *
    // 1080 / 2400 = 486.
    EXPECT_EQ(PhotoSize(PhotoShape::Upright, screen), glm::ivec2(486, 1080));
    // A bar covers one side, so it is half of what the shape leaves free: (1920 - 1080) / 2 = 420
    // for the square, and (1920 - 607.5) / 2 = 656.25 for the upright shape.
    EXPECT_FLOAT_EQ(GuideWidth(PhotoShape::Square, {1920, 1080}), 420.0f);
    EXPECT_FLOAT_EQ(GuideWidth(PhotoShape::Upright, {1920, 1080}), (1920.0f - 1080.0f * 1080.0f / 1920.0f) / 2.0f);
    EXPECT_FLOAT_EQ(GuideWidth(PhotoShape::Whole, {1920, 1080}), 0.0f);
    EXPECT_EQ(NextPhotoShape(PhotoShape::Square), PhotoShape::Upright);
    EXPECT_EQ(NextPhotoShape(PhotoShape::Upright), PhotoShape::Whole);
}

TEST(PhotoShapes, HighResolutionIsTwiceTheScreenAndAtLeast3840Wide) {
    // Twice 1280 is 2560, under the minimum, so the factor rises to 3 and gives 3840 x 2160. The
    // minimum applies to the whole screen's width, which is why the square comes out at 2160. At
    // 2400 the doubling already suffices.
    EXPECT_EQ(HighResolutionPhotoSize(PhotoShape::Whole, {1280, 720}), glm::ivec2(3840, 2160));
    EXPECT_EQ(HighResolutionPhotoSize(PhotoShape::Square, {1280, 720}), glm::ivec2(2160, 2160));
    EXPECT_EQ(HighResolutionPhotoSize(PhotoShape::Whole, {2400, 1080}), glm::ivec2(4800, 2160));
}

TEST(ImportedPicture, FittedInsideTheReferenceAndNeverEnlarged) {
    const glm::vec2 ref{1920, 1080};
    // The smaller of the two factors wins: 1920 / 4000 = 0.48 against 1080 / 3000 = 0.36, hence
    // 1440 x 1080.
    EXPECT_EQ(ImportedImageSize({4000, 3000}, {4000, 3000}, ref), glm::vec2(1440, 1080));
    // The second size is the one seen after turning, and it decides the factor: 1080 / 4000 =
    // 0.27. The result is still given along the unturned sides, 4000 * 0.27 by 3000 * 0.27.
    const glm::vec2 turned = ImportedImageSize({4000, 3000}, {3000, 4000}, ref);
    EXPECT_NEAR(turned.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 810.0f, 1e-3f);
    EXPECT_EQ(ImportedImageSize({300, 200}, {300, 200}, ref), glm::vec2(300, 200));
}

TEST(PhotoName, LocalTimeInTheName) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 125 and 2 stand for March 2025. Single
    // digits are padded to keep the name's length fixed.
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(PhotoFileName(t), "TSY_20250307_140509.png");
}

TEST(TextBoxText, KeepsPlainTextAndDropsWhatIsNotText) {
    struct Case {
        std::string in, out;
    };
    // The literal is split after \x01 because a hex escape would otherwise take the following c as
    // another digit. Markup and line breaks stay, while tabs, control characters and malformed
    // UTF-8 are removed without a replacement.
    for (const Case& c : {Case{"Hello <b>world</b>", "Hello <b>world</b>"}, Case{"a\tb\x01" "c", "abc"},
                          Case{"line\nnext", "line\nnext"}, Case{"\xed\x95\x9c\xea\xb8\x80", "\xed\x95\x9c\xea\xb8\x80"},
                          Case{"bad\xff\xc0\xafok", "badok"}, Case{"\xed\xa0\x80x", "x"}}) {
        EXPECT_EQ(CleanTextBoxText(c.in), c.out) << c.in;
    }
    EXPECT_EQ(CleanTextBoxText(std::string(500, 'x')).size(), 200u);
    // Two-byte characters count as one each.
    EXPECT_EQ(CleanTextBoxText(std::string(10, 'a') + "\xc3\xa9\xc3\xa9", 11), std::string(10, 'a') + "\xc3\xa9");
}

TEST(Thumbnail, WholeScreenFittedWithoutDistortion) {
    // The result holds x, y, width and height. The width limits the scale here: 608 / 1920 makes
    // the height 342, and the 86 left over are split into 43 above and below. For the square the
    // height limits it, leaving (608 - 428) / 2 = 90 at each side.
    const glm::vec4 wide = ThumbnailFit({1920, 1080}, {608, 428});
    EXPECT_NEAR(wide.z, 608.0f, 1e-3f);
    EXPECT_NEAR(wide.w, 342.0f, 1e-3f);
    EXPECT_NEAR(wide.y, 43.0f, 1e-3f);
    const glm::vec4 tall = ThumbnailFit({1080, 1080}, {608, 428});
    EXPECT_NEAR(tall.z, 428.0f, 1e-3f);
    EXPECT_NEAR(tall.x, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace pelloria::scene
