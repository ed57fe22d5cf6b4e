/*
 * Checks the curve that Spline lays through its points: where it passes, how long it is and which
 * way it heads. PositionAt and TangentAt take a fraction of the length from 0 to 1, their
 * AtDistance counterparts a distance along the curve. SetPoints replaces the whole curve, so
 * results may depend on the latest points alone. Where no exact value is at hand, the tests sample
 * the curve densely and compare within a tolerance.
 */
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rr {
namespace {

constexpr float kPi = 3.14159265f;

// A rope laid around a pin: long straight runs, then a tight turn with points bunched up.
const std::vector<Vec3> kHairpin = {{0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f},
                                    {2.05f, 0.05f, 0.0f}, {2.0f, 0.1f, 0.0f}, {1.0f, 0.1f, 0.0f},
                                    {0.0f, 0.1f, 0.0f}};

// Returns count + 1 positions at equal fractions, both ends included: the last i / count is
// exactly 1.
std::vector<Vec3> Samples(const Spline& spline, int count) {
    std::vector<Vec3> samples;
    for (int i = 0; i <= count; ++i) {
        samples.push_back(spline.PositionAt(static_cast<float>(i) / static_cast<float>(count)));
    }
    return samples;
}

TEST(Spline, PassesThroughEveryPointFromFirstToLast) {
    const std::vector<Vec3> points = {
        {0, 0, 0}, {1, 0.5f, 0}, {1.2f, 2, 0}, {3, 2.1f, 1}, {3.1f, 2.1f, 1}};
    Spline spline;
    spline.SetPoints(points);
    EXPECT_EQ(spline.PositionAt(0.0f), points.front());
    // The start must come back exactly, while the end may be off by rounding.
    EXPECT_NEAR(glm::distance(spline.PositionAt(1.0f), points.back()), 0.0f, 1e-5f);
    const std::vector<Vec3> samples = Samples(spline, 20000);
    for (const Vec3& p : points) {
        float nearest = 1e9f;
        for (const Vec3& s : samples) {
            nearest = std::min(nearest, glm::distance(s, p));
        }
        // Neighbouring samples lie about Length / 20000 apart, so a curve through p has a sample
        // closer than that. The limit of two spacings leaves room for slightly uneven steps.
        EXPECT_LT(nearest, 2.0f * spline.Length() / 20000.0f) << p.x << ", " << p.y;
    }
}

TEST(Spline, FollowsATightBendWithoutOvershootOrLoops) {
    Spline spline;
    spline.SetPoints(kHairpin);
    // A uniform Catmull-Rom curve swings out to x = 2.09 here, past the tip of the bend.
    for (const Vec3& s : Samples(spline, 4000)) {
        // The tip of the bend lies at x = 2.05 and the two runs at y = 0 and y = 0.1. The curve
        // may pass the tip by a thousandth and bulge 0.03 outside the runs.
        EXPECT_LE(s.x, 2.05f + 1e-3f);
        EXPECT_GE(s.y, -0.03f);
        EXPECT_LE(s.y, 0.13f);
    }
    float previous = 0.0f;
    for (int i = 1; i <= 400; ++i) {
        const float d = spline.Length() * static_cast<float>(i) / 400.0f;
        const Vec3 step = spline.PositionAtDistance(d) - spline.PositionAtDistance(previous);
        // The tangent and the step just taken point the same way while the curve moves forward; in
        // a loop their dot product would turn negative. The length is a little over 4, so a step
        // is about 0.01, fine enough for the bend's segments of about 0.07.
        EXPECT_GT(glm::dot(spline.TangentAtDistance(d), step), 0.0f)
            << "the curve turns back on itself at " << d;
        previous = d;
    }
}

TEST(Spline, MeasuresArcLengthSoEqualFractionsAreEqualSteps) {
    std::vector<Vec3> arc;  // three quarters of a unit circle, unevenly spaced points
    // Points lie 27 degrees apart up to 189 degrees, then 9 degrees apart up to 270. The slack of
    // 1e-4 keeps rounding in the running sum from dropping the last one.
    for (float angle = 0.0f; angle <= 1.5f * kPi + 1e-4f;
         angle += (angle < kPi ? 0.3f : 0.1f) * kPi / 2.0f) {
        arc.push_back({std::cos(angle), std::sin(angle), 0.0f});
    }
    Spline spline;
    spline.SetPoints(arc);
    // Negating the point turns it by half a circle, which keeps atan2 away from its jump; adding
    // pi turns it back. On a unit circle the angle in radians is the arc length, here 1.5 pi or
    // about 4.71.
    const float angleCovered = std::atan2(-arc.back().y, -arc.back().x) + kPi;
    EXPECT_NEAR(spline.Length(), angleCovered, 0.01f * angleCovered);
    const std::vector<Vec3> samples = Samples(spline, 300);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A fraction spread evenly over the segments instead of the length would make steps three
        // times as long on the wide segments as on the narrow ones, far outside the 2 percent
        // allowed.
        EXPECT_NEAR(glm::distance(samples[i - 1], samples[i]), spline.Length() / 300.0f,
                    0.02f * spline.Length() / 300.0f)
            << i;
    }
    // Distances outside the curve are clamped to its ends; 100 is well past the length of about
    // 4.7.
    EXPECT_EQ(spline.PositionAtDistance(-1.0f), arc.front());
    EXPECT_EQ(spline.PositionAtDistance(100.0f), spline.PositionAt(1.0f));
}

TEST(Spline, PointsOnTopOfEachOtherGiveAFiniteCurveOfTheSameLength) {
    // The rope's spline repeats its last particle when the end attachment sits inside it.
    std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    Spline plain, doubled;
    plain.SetPoints(points);
    points.push_back(points.back());
    // With both ends doubled, the first and last segments have length 0, where a division by that
    // length would give values that are not finite.
    points.insert(points.begin(), points.front());
    doubled.SetPoints(points);
    EXPECT_NEAR(doubled.Length(), plain.Length(), 0.02f * plain.Length());
    for (int i = 0; i <= 100; ++i) {
        const float f = static_cast<float>(i) / 100.0f;
        const Vec3 p = doubled.PositionAt(f), t = doubled.TangentAt(f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(t.x) &&
                    std::isfinite(t.y))
            << f;
        // This includes f = 0 and f = 1, where the doubled points lie: the tangent there must
        // still be a unit vector, not zero.
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f) << f;
    }
}

TEST(Spline, ReplacedPointsRebuildItFromScratch) {
    Spline reused, fresh;
    // Starts with seven points, so anything kept from the longer curve would show in the two-point
    // line that follows.
    reused.SetPoints(kHairpin);
    const std::vector<Vec3> line = {{0, 0, 0}, {0, 3, 0}};
    reused.SetPoints(line);
    fresh.SetPoints(line);
    // Compared exactly, as the same points put through the same calculation must give the same
    // result.
    EXPECT_EQ(reused.Length(), fresh.Length());
    EXPECT_NEAR(reused.Length(), 3.0f, 1e-5f);
    for (const float f : {0.0f, 0.3f, 0.77f, 1.0f}) {
        EXPECT_EQ(reused.PositionAt(f), fresh.PositionAt(f));
    }
    EXPECT_EQ(reused.Points().size(), 2u);
    // As many points as before, one of them moved by a hair: a new curve all the same.
    const std::vector<Vec3> nudged = {{0, 0, 0}, {1e-3f, 3, 0}};
    reused.SetPoints(nudged);
    // Skipping the rebuild for an equal count, or for points equal within a coarse tolerance,
    // would leave x at 0.
    EXPECT_NEAR(reused.PositionAt(1.0f).x, 1e-3f, 1e-6f);
    EXPECT_GT(reused.Length(), 3.0f);
}

TEST(Spline, WithoutLengthStaysAtItsPointOrTheOrigin) {
    Spline spline;
    EXPECT_EQ(spline.Length(), 0.0f);
    EXPECT_EQ(spline.PositionAt(0.5f), Vec3(0.0f));
    // Without length there is no direction, so the tangent is the zero vector; a caller that
    // normalizes it must check for this first.
    EXPECT_EQ(spline.TangentAt(0.5f), Vec3(0.0f));
    const Vec3 single[] = {{1, 2, 3}};
    spline.SetPoints(single);
    EXPECT_EQ(spline.Length(), 0.0f);
    EXPECT_EQ(spline.PositionAt(0.5f), single[0]);
    const Vec3 same[] = {{1, 2, 3}, {1, 2, 3}};
    spline.SetPoints(same);
    EXPECT_EQ(spline.PositionAt(1.0f), same[0]);
    EXPECT_EQ(spline.TangentAt(1.0f), Vec3(0.0f));
}

}  // namespace
}  // namespace rr
