#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

std::vector<std::string> trace;

// Records every hook and routine wait so the frame order shows as one sequence.
class Recorder : public Component {
public:
    void OnCreate() override { trace.push_back("create"); }
    void OnFirstFrame() override {
        trace.push_back("first");
        StartRoutine(Frames());
        StartRoutine(Physics());
        StartRoutine(End());
        Invoke("timer", 0.0f, [] { trace.push_back("timer"); });
    }
    void OnPhysicsStep() override { trace.push_back("step"); }
    void OnFrame() override { trace.push_back("frame"); }
    void OnDestroyed() override { trace.push_back("destroyed"); }

    Routine Frames() {
        co_await NextFrame();
        trace.push_back("routine:next-frame");
    }
    Routine Physics() {
        co_await NextPhysicsStep();
        trace.push_back("routine:physics");
    }
    Routine End() {
        co_await EndOfFrame();
        trace.push_back("routine:end-of-frame");
        Destroy(gameObject());
    }
};

TEST(Engine, RunsEveryPhaseOfTheFrameInOrder) {
    trace.clear();
    Engine engine;
    engine.world().CreateScene("Test").CreateObject("recorder").AddComponent<Recorder>();
    for (int i = 0; i < 2; ++i) {
        trace.push_back("tick");
        engine.Tick(0.02f);
    }
    const std::vector<std::string> expected = {
        "create",
        "tick",  // a component has no physics step before its first frame
        "first",  "frame", "timer", "routine:end-of-frame", "destroyed", "tick",
    };
    EXPECT_EQ(trace, expected);
}

TEST(Engine, ResumesRoutinesAtTheirPhases) {
    trace.clear();
    Engine engine;
    struct Waiter : Component {
        void OnFirstFrame() override {
            StartRoutine(Frames());
            StartRoutine(Physics());
        }
        void OnPhysicsStep() override { trace.push_back("step"); }
        void OnFrame() override { trace.push_back("frame"); }
        Routine Frames() {
            co_await NextFrame();
            trace.push_back("routine:next-frame");
        }
        Routine Physics() {
            co_await NextPhysicsStep();
            trace.push_back("routine:physics");
        }
    };
    engine.world().CreateScene("Test").CreateObject("w").AddComponent<Waiter>();
    engine.Tick(0.02f);
    trace.clear();
    engine.Tick(0.02f);
    const std::vector<std::string> expected = {"step", "routine:physics", "frame",
                                               "routine:next-frame"};
    EXPECT_EQ(trace, expected);
}

}  // namespace
}  // namespace rr
