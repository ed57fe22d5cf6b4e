#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Trig.h"

namespace rr::math {
namespace {

/// How many floats lie between a and b.
long Ulps(float a, float b) {
    return std::abs(static_cast<long>(std::bit_cast<std::int32_t>(a)) -
                    static_cast<long>(std::bit_cast<std::int32_t>(b)));
}

// Our own functions replace the C library's only to fix the last bits across targets: they
// must agree with it to within a float's last bit or two over the angles a game meets.
TEST(Trig, AgreesWithTheCLibraryToALastBit) {
    for (float x = -20.0f; x <= 20.0f; x += 0.001953125f) {
        ASSERT_LE(std::abs(Sin(x) - std::sin(x)), 1.2e-7f) << x;
        ASSERT_LE(std::abs(Cos(x) - std::cos(x)), 1.2e-7f) << x;
        if (std::abs(std::cos(x)) > 1e-3f) {
            ASSERT_LE(Ulps(Tan(x), std::tan(x)), 2) << x;
        }
        ASSERT_LE(Ulps(Atan(x), std::atan(x)), 1) << x;
        ASSERT_LE(Ulps(Atan2(x, 1.5f), std::atan2(x, 1.5f)), 2) << x;
        ASSERT_LE(Ulps(Atan2(-1.5f, x), std::atan2(-1.5f, x)), 2) << x;
    }
    for (float x = -1.0f; x <= 1.0f; x += 0.0009765625f)
        ASSERT_LE(Ulps(Acos(x), std::acos(x)), 2) << x;
}

TEST(Trig, EdgesAreThoseOfTheCLibrary) {
    EXPECT_EQ(Sin(0.0f), 0.0f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Sin(INFINITY)));
    EXPECT_TRUE(std::isnan(Tan(NAN)));
    EXPECT_EQ(Atan(INFINITY), std::atan(INFINITY));
    EXPECT_EQ(Atan2(0.0f, -1.0f), std::atan2(0.0f, -1.0f));
    EXPECT_EQ(Atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f));
    EXPECT_EQ(Atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f));
    EXPECT_EQ(Acos(2.0f), 0.0f);  // clamped, where the C library gives NaN
    EXPECT_EQ(Acos(1.0f), 0.0f);
}

// The rotations built from them are glm's, to a float's rounding.
TEST(Trig, RotationsMatchGlms) {
    const Vec3 euler{0.3f, -1.1f, 2.5f};
    const Quat ours = EulerRadians(euler);
    const Quat theirs = Quat(euler);
    const Quat a = AngleAxis(0.7f, glm::normalize(Vec3(1, 2, 3)));
    const Quat b = glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ours[i], theirs[i], 1e-6f);
        EXPECT_NEAR(a[i], b[i], 1e-6f);
    }
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const Quat s = Slerp(ours, a, t);
        const Quat g = glm::slerp(ours, a, t);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(s[i], g[i], 1e-5f) << t;
    }
    const Mat4 p = PerspectiveLH(0.7f, 0.5f, 0.1f, 100.0f);
    const Mat4 q = glm::perspectiveLH_NO(0.7f, 0.5f, 0.1f, 100.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(p[c][r], q[c][r], 1e-5f * std::max(1.0f, std::abs(q[c][r])));
}

}  // namespace
}  // namespace rr::math
