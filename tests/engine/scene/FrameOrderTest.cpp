/*
 * Checks the order of the phases inside one engine tick. Components, routines, a timer, a tween, a
 * rope, a contact and a renderer append words to one shared trace, which is then compared with an
 * expected list. Each test clears the trace before it builds its engine, since the trace outlives
 * a single test. The first tick runs the first-frame hooks, which start the waits, and the second
 * tick shows where those waits end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace rr {
namespace {

// Shared by both tests and by the captureless lambdas below, which can reach it only because it
// has static storage.
std::vector<std::string> trace;

// Records every hook, routine wait, timer, tween, rope step and pointer press of its object, so
// the frame order shows as one sequence.
class Recorder : public Component {
public:
    void OnCreate() override { trace.push_back("create"); }
    void OnFirstFrame() override {
        trace.push_back("first");
        StartRoutine(Frames());
        StartRoutine(Physics());
        StartRoutine(End());
        // Started in the first tick and due 0.02 s later, so it fires in the second one.
        Invoke("timer", 0.02f, [] { trace.push_back("timer"); });
        // The target is the position the object already has, so only the completion matters. It
        // takes 0.03 s: longer than one tick of 0.02 s, shorter than two, which puts the end in
        // the second tick.
        Tweens::Move(transform(), transform().Position(), 0.03f).OnComplete([] {
            trace.push_back("tween");
        });
        rope->onContacts.AddListener([](auto) { trace.push_back("rope"); });
    }
    void OnPhysicsStep() override { trace.push_back("step"); }
    void OnFrame() override { trace.push_back("frame"); }
    void OnPointerPress() override { trace.push_back("press"); }
    void OnDestroyed() override { trace.push_back("destroyed"); }

    Routine Frames() {
        co_await NextFrame();
        trace.push_back("routine:next-frame");
    }
    Routine Physics() {
        co_await NextPhysicsStep();
        trace.push_back("routine:physics");
    }
    // Waits for the next frame first, so that the end of frame it then awaits is the second
    // tick's. The destruction it asks for there still happens within that tick, as the last entry.
    Routine End() {
        co_await NextFrame();
        co_await EndOfFrame();
        trace.push_back("routine:end-of-frame");
        Destroy(gameObject());
    }

    // Must be set before the first tick, because OnFirstFrame subscribes to its contacts.
    Ref<SimulatedRope> rope;
};

struct ContactRecorder : Component {
    void OnContactEnter(Collider&) override { trace.push_back("contact"); }
};

struct TraceRenderer : Renderer {
    void Draw(const DrawList&) override { trace.push_back("render"); }
};

TEST(Engine, RunsEveryPhaseOfTheFrameInOrder) {
    trace.clear();
    Engine engine;
    HeadlessPlatform platform(engine);
    engine.SetRenderer(std::make_unique<TraceRenderer>());
    Scene& scene = engine.world().CreateScene("Test");
    engine.world().Build([&] {
        // Set back ten units from the origin, where the target stays, so that a touch at the
        // middle of the screen meets the target's box.
        scene.CreateObject("camera").transform().SetPosition({0.0f, 0.0f, -10.0f});
        scene.Find("camera")->AddComponent<Camera>();
        // A rope far from everything, stepped with the physics.
        auto& rope = scene.CreateObject("rope").AddComponent<SimulatedRope>();
        rope.def.start = {0.0f, -100.0f, 0.0f};
        rope.def.end = {1.0f, -100.0f, 0.0f};
        // A trigger that a moving body reaches in the second frame's physics step.
        GameObject& trigger = scene.CreateObject("trigger");
        trigger.transform().SetPosition({0.0f, 100.0f, 0.0f});
        trigger.AddComponent<SphereCollider>().isTrigger = true;
        trigger.AddComponent<ContactRecorder>();
        GameObject& mover = scene.CreateObject("mover");
        mover.transform().SetPosition({1.5f, 100.0f, 0.0f});
        mover.AddComponent<SphereCollider>();
        // At 20 units a second a tick of 0.02 s covers 0.4 units, so the 1.5 units between the two
        // centres are closed gradually and not at once.
        mover.AddComponent<Rigidbody>().velocity = {-20.0f, 0.0f, 0.0f};
        // The recorder under the middle of the screen, where the finger goes down.
        GameObject& target = scene.CreateObject("target");
        target.AddComponent<BoxCollider>();
        target.AddComponent<Recorder>().rope = rope;
    });
    trace.push_back("tick");
    engine.Tick(0.02f);
    // Sent between the ticks: the press is traced only after the second "tick" mark, and before
    // that tick's physics step.
    platform.TouchDown(0, engine.screen().Size() * 0.5f);
    trace.push_back("tick");
    engine.Tick(0.02f);
    const std::vector<std::string> expected = {
        "create",
        // A component has no physics step before its first frame.
        "tick",
        "first",
        "frame",
        "render",
        "tick",
        "press",
        "step",
        "routine:physics",
        "rope",
        "contact",
        "frame",
        "routine:next-frame",
        "timer",
        "tween",
        "render",
        "routine:end-of-frame",
        "destroyed",
    };
    EXPECT_EQ(trace, expected);
}

TEST(Engine, ResumesRoutinesAtTheirPhases) {
    trace.clear();
    Engine engine;
    // Both routines wait for the phase whose hook this component also traces, so the test shows
    // that the hook runs before the routine resumes.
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
    // Drops the first tick's entries; that tick only had to start the routines.
    trace.clear();
    engine.Tick(0.02f);
    const std::vector<std::string> expected = {"step", "routine:physics", "frame",
                                               "routine:next-frame"};
    EXPECT_EQ(trace, expected);
}

}  // namespace
}  // namespace rr
