// A frame of the engine with one rope in the scene: the rope steps against its pins (the board's
// other colliders are filtered out by layer) and, when the frame is drawn, its tube is rebuilt,
// as in the game scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {

using rr::Vec3;

constexpr int kPinLayer = 9;
constexpr float kSpacing = 0.1f;
constexpr int kPins = 6;
constexpr int kOtherColliders = 100;

// The rope's particles (range 0; none: the same frame without a rope) and whether the tube is
// drawn (range 1).
void RopeFrame(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    const bool tube = state.range(1) != 0;
    const float span = static_cast<float>(std::max(particles, 50) - 1) * kSpacing;

    rr::Engine engine;
    rr::Scene& scene = engine.world().CreateScene("Bench");
    rr::GameObject* end = nullptr;
    rr::SimulatedRope* rope = nullptr;
    rr::RopeRenderer* renderer = nullptr;
    engine.world().Build([&] {
        for (int k = 0; k < kPins; ++k) {
            rr::GameObject& pin = scene.CreateObject("Pin " + std::to_string(k));
            pin.SetLayer(kPinLayer);
            const float x = span * (static_cast<float>(k) + 0.5f) / kPins;
            pin.transform().SetPosition({x, k % 2 == 0 ? 0.3f : -0.3f, 0.0f});
            auto& capsule = pin.AddComponent<rr::CapsuleCollider>();
            capsule.direction = rr::CapsuleCollider::Axis::Z;
            capsule.radius = 0.08f;
        }
        // Items, surfaces and the like on other layers, which the rope leaves out.
        for (int k = 0; k < kOtherColliders; ++k) {
            rr::GameObject& other = scene.CreateObject("Other " + std::to_string(k));
            other.transform().SetPosition({static_cast<float>(k % 10), 5.0f + k / 10, 0.0f});
            other.AddComponent<rr::BoxCollider>().size = Vec3(0.8f);
        }
        end = &scene.CreateObject("End");
        end->transform().SetPosition({span, 0.0f, 0.0f});
        if (particles == 0)
            return;
        rr::GameObject& object = scene.CreateObject("Rope");
        rope = &object.AddComponent<rr::SimulatedRope>();
        rope->def.particleSpacing = kSpacing;
        rope->def.restLength = span * 1.05f;
        rope->collisionLayers = rr::Layers::MaskOf(kPinLayer);
        object.AddComponent<rr::RopeEndAttachment>().target = end->transform();
        if (tube)
            renderer = &object.AddComponent<rr::RopeRenderer>();
    });

    // The end circles, so the rope keeps sliding over the pins.
    int frame = 0;
    const auto tick = [&] {
        const float angle = 0.05f * static_cast<float>(frame++);
        end->transform().SetPosition({span + 0.5f * std::cos(angle), 0.5f * std::sin(angle), 0.0f});
        engine.Tick(0.02f);
        // The headless renderer draws nothing; a drawn frame asks for the tube as this does.
        if (renderer)
            benchmark::DoNotOptimize(renderer->Mesh().positions.data());
    };
    for (int i = 0; i < 100; ++i)
        tick();
    for (auto _ : state) {
        tick();
        benchmark::DoNotOptimize(end->transform().Position());
    }
    state.counters["particles"] = rope ? rope->ActiveParticleCount() : 0;
}
BENCHMARK(RopeFrame)
    ->ArgsProduct({{0, 50, 100, 200, 400}, {0, 1}})
    ->ArgNames({"particles", "tube"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
