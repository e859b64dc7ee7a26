/*
 * Checks the easing curves through Evaluate(ease, t), going from broad properties to single
 * numbers. Two parameterized suites apply shared rules to lists of curves: exact, clamped ends for
 * the curves in allEases, and point symmetry for the in-out ones. A table of computed points then
 * separates curves that pass those rules equally well, and a scan of the elastic curve covers its
 * overshoot. EaseName supplies the test-name suffixes, so it has to return distinct, non-empty
 * text that gtest accepts in a name.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pelloria {
namespace {

// A curve added to Ease gets the end-point and clamping checks once it is listed here.
constexpr Ease allEases[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,   Ease::OutExpo,    Ease::InOutExpo,    Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,    Ease::OutBack,    Ease::InOutBack,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndClampsOutside) {
    const Ease e = GetParam();
    // The ends are compared exactly, so a formula that merely approaches 0 or 1, as a bare
    // exponential does, needs its ends pinned.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    // Close to the ends the curve is close to the end values (no jump at t = 1; the circular
    // curves are the steepest there).
    EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f);
    EXPECT_NEAR(Evaluate(e, 0.001f), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(allEases),
                         [](const auto& p) { return std::string(EaseName(p.param)); });

class InOutEase : public ::testing::TestWithParam<Ease> {};

TEST_P(InOutEase, IsPointSymmetricAboutTheMiddle) {
    const Ease e = GetParam();
    // For InOutQuad, t = 0.25 gives 0.125, so t = 0.75 has to give 0.875 for the sum to be 1.
    for (float t : {0.1f, 0.25f, 0.4f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f) << t;
}

INSTANTIATE_TEST_SUITE_P(Ease, InOutEase,
                         ::testing::Values(Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                                           Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic,
                                           Ease::InOutBounce),
                         [](const auto& p) { return std::string(EaseName(p.param)); });

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<MidCase> {};

TEST_P(EaseValues, MatchTheirCurve) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// In-out curves are sampled at a quarter because symmetry puts them all at 0.5 in the middle,
// which would not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseValues,
    ::testing::Values(MidCase{Ease::Linear, 0.3f, 0.3f}, MidCase{Ease::InQuad, 0.5f, 0.25f},
                      MidCase{Ease::OutQuad, 0.5f, 0.75f}, MidCase{Ease::InOutQuad, 0.25f, 0.125f},
                      MidCase{Ease::InCubic, 0.5f, 0.125f}, MidCase{Ease::OutCubic, 0.5f, 0.875f},
                      MidCase{Ease::InOutCubic, 0.25f, 0.0625f}, MidCase{Ease::InSine, 0.5f, 0.2928932f},
                      MidCase{Ease::OutSine, 0.5f, 0.7071068f}, MidCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      // Back curves dip below 0 / overshoot above 1 by about 9 % at the middle.
                      MidCase{Ease::InBack, 0.5f, -0.0876975f}, MidCase{Ease::OutBack, 0.5f, 1.0876975f},
                      MidCase{Ease::OutBounce, 0.5f, 0.765625f}, MidCase{Ease::OutBounce, 1.0f / 2.75f, 1.0f}));

TEST(Ease, ElasticOvershootsAndSettles) {
    float highest = 0.0f;
    // Samples 0.01 to 0.99, leaving out the clamped ends.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.2f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
}

}  // namespace
}  // namespace pelloria
