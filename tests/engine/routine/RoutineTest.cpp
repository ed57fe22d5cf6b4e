/*
 * Starts coroutines on components with StartRoutine, drives them with Engine::Tick and checks in
 * which frame they resume, how nested ones hand control back and when they are dropped. Host logs
 * the frame number after each wait, so one list shows both order and timing. The last two tests
 * take the component or its object away while a wait is pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace rr {
namespace {

struct Host : Component {
    std::vector<long> resumedAt;
    Routine WaitTwice(float seconds) {
        co_await WaitSeconds(seconds);
        resumedAt.push_back(Engine::Current().time().FrameCount());
        co_await WaitSeconds(seconds);
        resumedAt.push_back(Engine::Current().time().FrameCount());
    }
    // The -1 cannot be mistaken for a frame number, so it marks the child's end in the list shared
    // with Parent.
    Routine Child() {
        co_await NextFrame();
        resumedAt.push_back(-1);
    }
    Routine Parent() {
        co_await Child();
        resumedAt.push_back(Engine::Current().time().FrameCount());
    }
};

TEST(Routine, WaitsForSecondsOfGameTime) {
    Engine engine;
    auto& host = engine.world().CreateScene("T").CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.WaitTwice(0.1f));
    for (int i = 0; i < 12; ++i)
        engine.Tick(0.02f);
    // 0.1 s at 0.02 s per frame is five frames; the clock reaches 0.1 in frame 5.
    EXPECT_EQ(host.resumedAt, (std::vector<long>{5, 10}));
}

TEST(Routine, TimeScaleStretchesWaits) {
    Engine engine;
    engine.time().SetTimeScale(0.5f);
    auto& host = engine.world().CreateScene("T").CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.WaitTwice(0.1f));
    for (int i = 0; i < 12; ++i)
        engine.Tick(0.02f);
    // At half speed a tick adds 0.01 s, so the first wait takes ten frames. The second would end
    // in frame 20, past the 12 ticks.
    EXPECT_EQ(host.resumedAt, (std::vector<long>{10}));
}

TEST(Routine, RunsAChildRoutineAndWaitsForIt) {
    Engine engine;
    auto& host = engine.world().CreateScene("T").CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Parent());
    engine.Tick(0.02f);
    // The parent resumes in the same frame in which its child ends, without losing a frame.
    EXPECT_EQ(host.resumedAt, (std::vector<long>{-1, 1}));
}

TEST(Routine, NestsRoutinesThatFinishAtOnceOrWaitThemselves) {
    Engine engine;
    struct Nester : Component {
        std::vector<int> steps;
        Routine Instant() {
            steps.push_back(1);
            co_return;
        }
        Routine Grandchild() {
            co_await NextFrame();
            steps.push_back(3);
        }
        Routine Child() {
            co_await Instant();
            steps.push_back(2);
            co_await Grandchild();
            steps.push_back(4);
        }
        Routine Root() {
            co_await Child();
            steps.push_back(5);
        }
    };
    auto& n = engine.world().CreateScene("T").CreateObject("n").AddComponent<Nester>();
    n.StartRoutine(n.Root());
    // StartRoutine runs the body at once up to its first real wait. Instant ends without waiting,
    // so Child goes on to step 2 before any tick.
    EXPECT_EQ(n.steps, (std::vector<int>{1, 2}));
    engine.Tick(0.02f);
    // One tick ends Grandchild's wait, and control returns through Child and Root within that
    // frame.
    EXPECT_EQ(n.steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, EndsWithItsComponent) {
    Engine engine;
    auto& object = engine.world().CreateScene("T").CreateObject("h");
    auto& host = object.AddComponent<Host>();
    host.StartRoutine(host.WaitTwice(0.1f));
    EXPECT_EQ(engine.routines().Count(), 1u);
    Component::Destroy(object);
    engine.Tick(0.02f);
    EXPECT_EQ(engine.routines().Count(), 0u);
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.02f);  // nothing resumes into a freed component
}

TEST(Routine, StopsWhenItsObjectIsDeactivated) {
    Engine engine;
    auto& object = engine.world().CreateScene("T").CreateObject("h");
    auto& host = object.AddComponent<Host>();
    // The wait is a single frame long, so five ticks would be plenty to resume it if it were still
    // running.
    host.StartRoutine(host.WaitTwice(0.02f));
    object.SetActive(false);
    for (int i = 0; i < 5; ++i)
        engine.Tick(0.02f);
    EXPECT_TRUE(host.resumedAt.empty());
}

}  // namespace
}  // namespace rr
