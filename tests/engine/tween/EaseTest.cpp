/*
 * Tests EaseValue, which turns a time from 0 to 1 into progress along the chosen curve, by known
 * values, at both ends and, for OutBack, by its peak.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace rr {
namespace {

// Kept by hand: an Ease left out here is not covered by the test of the ends.
constexpr Ease kEveryEase[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                               Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                               Ease::OutSine, Ease::InOutSine, Ease::OutBack};

TEST(Ease, GivesTheKnownCurveValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad is checked in both halves: 2 * 0.25 * 0.25 = 0.125 at 0.25, and 1 - 0.125 = 0.875
    // at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Ease, StartsAndEndsExactlyAndClampsOutsideTheRange) {
    for (const Ease ease : kEveryEase) {
        // Compared exactly, since sines in float can miss 0 or 1 by rounding, and a value that
        // ends there should land on its target.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OutBackOvershootsThenSettles) {
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
    // The peak lies near t = 0.58, and a hundred steps are fine enough to come within the
    // tolerance.
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace rr
