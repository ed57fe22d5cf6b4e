#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineRider.h"
#include "engine/time/Time.h"

namespace rr {
namespace {

// A straight path ten units long and a rider on it.
class SplineRiderTest : public ::testing::Test {
protected:
    SplineRiderTest() {
        path.SetPoints(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}});
        rider.spline = path;
        rider.onEndReached.AddListener([this](double fraction) { ends.push_back(fraction); });
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            engine.Tick(0.02f);
    }
    Vec3 Where() const { return rider.transform().Position(); }

    Engine engine;
    Scene& scene = engine.world().CreateScene("Path");
    SplinePath& path = scene.CreateObject("Path").AddComponent<SplinePath>();
    SplineRider& rider = scene.CreateObject("Rider").AddComponent<SplineRider>();
    std::vector<double> ends;
};

TEST_F(SplineRiderTest, RidesAtItsSpeedInGameTimeAndKeepsItsPlaceOnAChangingPath) {
    rider.follow = true;
    rider.speed = 2.0f;
    Seconds(1.0f);
    EXPECT_NEAR(Where().x, 2.0f, 1e-3f);

    // Half speed in game time: half as far.
    engine.time().SetTimeScale(0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(Where().x, 3.0f, 1e-3f);
    engine.time().SetTimeScale(1.0f);

    // Halted on a path that changes shape: the same share of the way along the new path.
    rider.speed = 0.0f;
    path.SetPoints(std::vector<Vec3>{{0, 0, 0}, {0, 20, 0}});
    engine.Tick(0.02f);
    EXPECT_NEAR(Where().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Where().y, 6.0f, 1e-3f);
}

TEST_F(SplineRiderTest, StandsStillWhenNotFollowingOrDisabled) {
    rider.speed = 2.0f;
    Seconds(1.0f);
    EXPECT_EQ(Where(), Vec3(0.0f));

    rider.follow = true;
    rider.SetEnabled(false);
    Seconds(1.0f);
    EXPECT_EQ(Where(), Vec3(0.0f));
    EXPECT_EQ(rider.Fraction(), 0.0);
}

TEST_F(SplineRiderTest, ReportsTheEndOnceAndStaysThere) {
    rider.follow = true;
    rider.speed = 20.0f;
    Seconds(1.0f);
    EXPECT_EQ(ends, std::vector<double>{1.0});
    EXPECT_NEAR(Where().x, 10.0f, 1e-4f);

    // A listener that stops the rider at the end leaves it there.
    rider.onEndReached.AddListener([this](double) { rider.follow = false; });
    rider.SetFraction(0.9);
    Seconds(1.0f);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_FALSE(rider.follow);
    EXPECT_NEAR(Where().x, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace rr
