#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Gradient.h"

namespace rr {
namespace {

void ExpectColor(Color actual, Color expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// Red at 0.2 to blue at 0.6 (authored out of order), alpha 1 down to 0 over 0..1.
Gradient RedToBlue() {
    return Gradient({{{0, 0, 1}, 0.6f}, {{1, 0, 0}, 0.2f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

TEST(Gradient, BlendsColourAndAlphaKeysApartAndClampsOutsideTheKeys) {
    const Gradient g = RedToBlue();
    struct Case {
        float time;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},    // clamped to 0: before the first colour key
        {0.0f, {1, 0, 0, 1}},     //
        {0.2f, {1, 0, 0, 0.8f}},  // on the first key
        {0.4f, {0.5f, 0, 0.5f, 0.6f}},
        {0.6f, {0, 0, 1, 0.4f}},  // on the last key
        {0.9f, {0, 0, 1, 0.1f}},  // past the last colour key, alpha still blending
        {1.0f, {0, 0, 1, 0}},     //
        {3.5f, {0, 0, 1, 0}},     // a ratio above 1 gives the last colour
        {std::numeric_limits<float>::infinity(), {0, 0, 1, 0}},
        {std::nanf(""), {1, 0, 0, 1}},  // 0 / 0 lands on the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(g.Evaluate(c.time), c.expected);
    }
}

TEST(Gradient, WithoutKeysIsOpaqueWhiteAndASingleKeyIsConstant) {
    ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
    const Gradient single({{{0.2f, 0.4f, 0.6f}, 0.5f}}, {});
    ExpectColor(single.Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 1});
    ExpectColor(single.Evaluate(1.0f), {0.2f, 0.4f, 0.6f, 1});
}

TEST(Gradient, KeysAtTheSameTimeStepWithoutDividingByZero) {
    const Gradient step({{{1, 0, 0}, 0.5f}, {{0, 1, 0}, 0.5f}}, {});
    ExpectColor(step.Evaluate(0.49f), {1, 0, 0, 1});
    ExpectColor(step.Evaluate(0.5f), {1, 0, 0, 1});
    ExpectColor(step.Evaluate(0.51f), {0, 1, 0, 1});
}

}  // namespace
}  // namespace rr
