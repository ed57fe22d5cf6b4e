// Frame cost of the engine itself: Engine::Tick over many components that do nothing, and over
// many tweens playing at once. The counters give the cost per component or tween per frame.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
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

}  // namespace
