/*
 * Tests the timers a component sets with Invoke and InvokeRepeating, in frames of 0.02 s.
 * Callbacks record the frame number, so an expected list shows the frames in which runs fell. The
 * name serves IsInvoking and CancelInvoke; what runs is the function passed with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace rr {
namespace {

struct Spawner : Component {
    std::vector<long> spawns;
    void Spawn() { spawns.push_back(Engine::Current().time().FrameCount()); }
};

struct TimerTest : ::testing::Test {
    Engine engine;
    // Must stay below engine: members are initialized in order of declaration, and this one refers
    // into the engine's world.
    Spawner& spawner = engine.world().CreateScene("T").CreateObject("s").AddComponent<Spawner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(0.02f);
    }
};

TEST_F(TimerTest, RunsOnceAfterItsDelay) {
    spawner.Invoke("Spawn", 0.1f, [this] { spawner.Spawn(); });
    EXPECT_TRUE(spawner.IsInvoking("Spawn"));
    Frames(10);
    // 0.1 s is five frames; the other five would reveal a second run.
    EXPECT_EQ(spawner.spawns, (std::vector<long>{5}));
    EXPECT_FALSE(spawner.IsInvoking("Spawn"));
}

TEST_F(TimerTest, RepeatsAtItsPeriodAfterTheFirstDelay) {
    spawner.InvokeRepeating("Spawn", 0.04f, 0.1f, [this] { spawner.Spawn(); });
    Frames(17);
    // The first run comes after 0.04 s, frame 2, and the others follow every 0.1 s, five frames
    // apart.
    EXPECT_EQ(spawner.spawns, (std::vector<long>{2, 7, 12, 17}));
}

TEST_F(TimerTest, SchedulingARepeatingTimerAgainAddsASecondOne) {
    spawner.InvokeRepeating("Spawn", 0.1f, 0.1f, [this] { spawner.Spawn(); });
    spawner.InvokeRepeating("Spawn", 0.1f, 0.1f, [this] { spawner.Spawn(); });
    Frames(10);
    EXPECT_EQ(spawner.spawns, (std::vector<long>{5, 5, 10, 10}));
}

TEST_F(TimerTest, CancelByNameCancelsEveryPendingRun) {
    spawner.InvokeRepeating("Spawn", 0.1f, 0.1f, [this] { spawner.Spawn(); });
    spawner.InvokeRepeating("Spawn", 0.05f, 0.1f, [this] { spawner.Spawn(); });
    // Records -1, which no frame number can be, to show that this timer ran and the cancelled ones
    // did not.
    spawner.Invoke("Other", 0.1f, [this] { spawner.spawns.push_back(-1); });
    // The earliest run is due at 0.05 s, in frame 3, so both repeating timers are still pending
    // when cancelled.
    Frames(1);
    spawner.CancelInvoke("Spawn");
    Frames(20);
    EXPECT_EQ(spawner.spawns, (std::vector<long>{-1}));
}

TEST_F(TimerTest, EndsWithItsComponent) {
    int runs = 0;
    // Counts in a local, which can still be read once the spawner is gone.
    spawner.InvokeRepeating("Spawn", 0.02f, 0.02f, [&runs] { ++runs; });
    Frames(2);
    EXPECT_EQ(runs, 2);
    Component::Destroy(spawner.gameObject());
    Frames(1);  // it goes at the end of this frame
    // Taken after the frame of destruction, in which the timer may still run; only later runs are
    // ruled out.
    const int beforeDestruction = runs;
    Frames(5);
    EXPECT_EQ(runs, beforeDestruction);
}

}  // namespace
}  // namespace rr
