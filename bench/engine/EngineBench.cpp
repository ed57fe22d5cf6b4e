// Frame cost of the engine itself: Engine::Tick over many components that do nothing, over many
// tweens playing at once, and over idle components with a camera brain that looks through them
// all for its virtual cameras every frame (set against the idle frame, the brain's share). The
// counters give the cost per component or tween per frame.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

using rr::Component;
using rr::Engine;
using rr::Scene;

constexpr float kFrame = 0.02f;  // one physics step per frame as well

class Idle : public Component {};

benchmark::Counter PerFrameEach(int count) {
    return benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TickIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.world().CreateScene("Bench");
    for (int i = 0; i < count; ++i)
        scene.CreateObject("idle").AddComponent<Idle>();
    engine.Tick(kFrame);  // first frames out of the way
    for (auto _ : state)
        engine.Tick(kFrame);
    state.counters["per_component"] = PerFrameEach(count);
}
BENCHMARK(TickIdleComponents)->Arg(10000);

void TickRunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.world().CreateScene("Bench");
    for (int i = 0; i < count; ++i) {
        rr::Transform& t = scene.CreateObject("moving").transform();
        rr::Tweens::Move(t, {1.0f, 2.0f, 3.0f}, 1.0f).SetLoops(-1, rr::LoopType::Yoyo);
    }
    engine.Tick(kFrame);
    for (auto _ : state)
        engine.Tick(kFrame);
    state.counters["per_tween"] = PerFrameEach(count);
}
BENCHMARK(TickRunningTweens)->Arg(1000);

void TickCameraBrain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.world().CreateScene("Bench");
    for (int i = 0; i < count; ++i)
        scene.CreateObject("idle").AddComponent<Idle>();
    rr::GameObject& main = scene.CreateObject("main camera");
    main.AddComponent<rr::Camera>();
    auto& brain = main.AddComponent<rr::CameraBrain>();
    scene.CreateObject("board camera").AddComponent<rr::VirtualCamera>();
    scene.CreateObject("end camera").AddComponent<rr::VirtualCamera>().priority = 1;
    engine.Tick(kFrame);
    for (auto _ : state)
        engine.Tick(kFrame);
    state.counters["per_component"] = PerFrameEach(count);
    state.counters["shown"] = brain.ActiveCamera() ? 1.0 : 0.0;
}
BENCHMARK(TickIdleComponents)->Arg(500);
BENCHMARK(TickCameraBrain)->Arg(500);

}  // namespace
