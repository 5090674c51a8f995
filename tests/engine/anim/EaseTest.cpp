/*
 * Checks the easing functions against a table of known values and at both ends of their range,
 * then checks how keyed curves interpolate between their keys and hold outside them.
 */
#include "engine/anim/Ease.h"

#include "engine/anim/Curve.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Wide enough for the table's values, which are rounded to six or seven digits.
constexpr float kTolerance = 1e-4f;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from each family's formula.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.292893f},
    {Ease::OutSine, 0.5f, 0.707107f},
    {Ease::InOutSine, 0.25f, 0.146447f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.133975f},
    {Ease::OutCirc, 0.5f, 0.866025f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.75f, 0.9880306f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Many rows can be checked against each other: an in-out ease at 0.25 is half its in ease at 0.5,
// as with InQuad 0.25 and InOutQuad 0.125. Back and Elastic don't follow this. The message prints
// the ease as a number, its place in the enum.
TEST(EaseTest, EachEaseAtAChosenTime) {
    for (const EaseCase& c : kEaseCases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, kTolerance)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on InOutBounce being the last value; an ease added
    // after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, kTolerance) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, kTolerance) << e;
    }
}

TEST(EaseTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Keys are sorted by time, so the peak lies at 0.5 between two zeros. At 0.25, halfway up,
// smoothstep gives 3 * 0.25 - 2 * 0.125 = 0.5.
TEST(CurveTest, HermiteThroughKeysHoldingOutsideThem) {
    const Curve punch({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}}); // given out of order
    EXPECT_NEAR(punch.Evaluate(0.25f), 0.5f, kTolerance);          // flat tangents: the smoothstep midpoint
    EXPECT_NEAR(punch.Evaluate(0.5f), 1.0f, kTolerance);
    EXPECT_NEAR(punch.Evaluate(2.0f), 0.0f, kTolerance);
    EXPECT_NEAR(punch.Evaluate(-1.0f), 0.0f, kTolerance);
    // A line takes start time, start value, end time, end value: a quarter of the way from 2 to 6
    // is 3.
    EXPECT_NEAR(Curve::Line(0.0f, 2.0f, 2.0f, 6.0f).Evaluate(0.5f), 3.0f, kTolerance);
    // Normalised time runs over the span of the keys, so 0.25 means time 2.5 here.
    EXPECT_NEAR(Curve::Line(2.0f, 0.0f, 4.0f, 1.0f).EvaluateNormalized(0.25f), 0.25f, kTolerance);
    // A curve without keys gives 0.
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace engine
