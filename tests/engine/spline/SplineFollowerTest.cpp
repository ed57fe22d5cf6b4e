/*
 * Checks the follower by itself, without an engine: the test passes the spline and the elapsed
 * seconds to Advance and then reads the fraction or position. The follower holds a fraction from 0
 * to 1 and no spline of its own, so the same one can be advanced along a different shape. Reaching
 * the end calls the onEndReached listeners with the fraction.
 */
#include "engine/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include <vector>

namespace rr {
namespace {

// Lies along x from the origin, so x is the fraction times the length. A length of 0 puts both
// points in one place.
Spline Line(float length) {
    const Vec3 points[] = {{0, 0, 0}, {length, 0, 0}};
    Spline spline;
    spline.SetPoints(points);
    return spline;
}

TEST(SplineFollower, MovesAtItsSpeedAndReportsTheEndOnce) {
    const Spline spline = Line(10.0f);
    SplineFollower follower;
    follower.follow = true;
    follower.speed = 2.0f;
    std::vector<double> reports;
    follower.onEndReached.AddListener([&](double fraction) { reports.push_back(fraction); });

    // 2 units a second for 0.5 s is 1 unit, a tenth of the 10.
    follower.Advance(spline, 0.5f);
    EXPECT_NEAR(follower.Fraction(), 0.1, 1e-9);
    EXPECT_NEAR(follower.Position(spline).x, 1.0f, 1e-5f);
    EXPECT_EQ(follower.Tangent(spline), Vec3(1, 0, 0));
    // Thirty more steps would cover 30 units, three times the spline. The fraction must stop at
    // exactly 1, and the steps taken at the end must not report again.
    for (int i = 0; i < 30; ++i) {
        follower.Advance(spline, 0.5f);
    }
    EXPECT_EQ(follower.Fraction(), 1.0);
    EXPECT_EQ(reports, std::vector<double>{1.0});

    // Put back on the spline, it can reach the end, and report it, again.
    follower.SetFraction(0.95);
    // From 9.5 units a step of 1 would lead to 10.5, past the end.
    follower.Advance(spline, 0.5f);
    EXPECT_EQ(reports.size(), 2u);
}

TEST(SplineFollower, KeepsItsFractionWhenTheSplineChanges) {
    Spline spline = Line(10.0f);
    SplineFollower follower;
    follower.follow = true;
    follower.SetFraction(0.5);
    spline = Line(20.0f);
    follower.Advance(spline, 1.0f);  // speed 0: stays in proportion, moves with the spline
    EXPECT_NEAR(follower.Position(spline).x, 10.0f, 1e-5f);
    follower.speed = 4.0f;
    follower.Advance(spline, 1.0f);
    // The 4 units are now a share of the new length of 20, so the fraction grows by 0.2 to 0.7.
    EXPECT_NEAR(follower.Fraction(), 0.5 + 4.0 / 20.0, 1e-6);
}

TEST(SplineFollower, StaysPutWhenDisabledNotFollowingOrOnASplineWithoutLength) {
    const Spline line = Line(10.0f);
    const Spline point = Line(0.0f);
    struct Case {
        bool enabled, follow;
        const Spline* spline;
    };
    // Each case fails just one condition for moving, so none of them can hide behind another.
    for (const Case& c :
         {Case{false, true, &line}, Case{true, false, &line}, Case{true, true, &point}}) {
        SplineFollower follower;
        follower.enabled = c.enabled;
        follower.follow = c.follow;
        follower.speed = 5.0f;
        bool reported = false;
        follower.onEndReached.AddListener([&](double) { reported = true; });
        for (int i = 0; i < 10; ++i) {
            follower.Advance(*c.spline, 1.0f);
        }
        EXPECT_EQ(follower.Fraction(), 0.0) << c.enabled << c.follow;
        EXPECT_FALSE(reported);
    }
}

TEST(SplineFollower, ListenerMayRemoveItselfWhileBeingCalled) {
    const Spline spline = Line(1.0f);
    SplineFollower follower;
    follower.follow = true;
    follower.speed = 10.0f;
    int calls = 0;
    // Clearing the list comes last in the listener, since its own captures may go with it.
    follower.onEndReached.AddListener([&follower, &calls](double) {
        ++calls;
        follower.follow = false;
        follower.onEndReached.RemoveAllListeners();
    });
    follower.Advance(spline, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(follower.onEndReached.ListenerCount(), 0u);
}

}  // namespace
}  // namespace rr
