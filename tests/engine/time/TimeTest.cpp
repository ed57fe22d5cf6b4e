/*
 * Tests how Engine::Tick turns the frame times it is given into game time, unscaled time and fixed
 * physics steps. Frame time is scaled and capped before it counts as game time, and steps run from
 * what has accumulated. As the tests supply the frame times, the results do not depend on the
 * machine's speed.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace rr {
namespace {

struct StepCounter : Component {
    int steps = 0;
    float stepDelta = 0.0f;
    void OnPhysicsStep() override {
        ++steps;
        // Read inside a step, DeltaTime is the fixed step, not the frame time.
        stepDelta = Engine::Current().time().DeltaTime();
    }
};

TEST(Time, RunsFixedStepsFromAnAccumulator) {
    Engine engine;
    auto& counter = engine.world().CreateScene("T").CreateObject("c").AddComponent<StepCounter>();
    engine.Tick(0.0f);  // first frame: starts the component
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.05f);  // 0.5 s: 25 steps
    // A frame of 0.05 s holds two and a half steps of 0.02 s. Dropping the half instead of
    // carrying it over would give 20 steps.
    EXPECT_EQ(counter.steps, 25);
    EXPECT_FLOAT_EQ(counter.stepDelta, Time::kFixedDeltaTime);
    EXPECT_EQ(engine.time().FrameCount(), 11);
    EXPECT_NEAR(engine.time().GameTime(), 0.5, 1e-6);
}

TEST(Time, ScalesGameTimeButNotFrameTime) {
    Engine engine;
    engine.time().SetTimeScale(0.0f);
    auto& counter = engine.world().CreateScene("T").CreateObject("c").AddComponent<StepCounter>();
    for (int i = 0; i < 5; ++i)
        engine.Tick(0.1f);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_EQ(engine.time().GameTime(), 0.0);
    EXPECT_NEAR(engine.time().UnscaledTime(), 0.5, 1e-6);
}

TEST(Time, CapsTheGameTimeOfALongFrame) {
    Engine engine;
    engine.Tick(5.0f);
    EXPECT_NEAR(engine.time().GameTime(), Time::kMaximumDeltaTime, 1e-6);
    // Uncapped, 5 s would be 250 steps; 16 steps cover 0.32 s.
    EXPECT_EQ(engine.time().PhysicsStepCount(), 16);
}

TEST(Time, CountsTimeSinceTheSceneWasLoaded) {
    Engine engine;
    engine.scenes().Register(0, "Boot", [](Scene&) {});
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.1f);
    engine.world().LoadScene(0);
    engine.Tick(0.1f);
    // Counted from the engine's start, this would be 1.1 s.
    EXPECT_NEAR(engine.time().TimeSinceLevelLoad(), 0.1, 1e-6);
}

}  // namespace
}  // namespace rr
