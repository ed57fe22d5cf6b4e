// Rope step cost, and the same chain in Box2D's rope (b2Rope) for comparison: both take the
// same substeps and iterations, hold both ends, and fall under the same gravity.
#include <benchmark/benchmark.h>
#include <box2d/b2_rope.h>

#include <cmath>
#include <vector>

#include "engine/rope/RopeSim.h"

namespace {

using rr::RopeCollider;
using rr::RopeDef;
using rr::RopeSim;
using rr::Vec3;

constexpr float kStep = 0.02f;
constexpr int kSubsteps = 8;
constexpr int kIterations = 1;
constexpr float kSpacing = 0.1f;
constexpr int kWarmUpSteps = 100;

float Span(int particles) {
    return static_cast<float>(particles - 1) * kSpacing;
}

RopeDef ChainDef(int particles) {
    return RopeDef{.start = {0.0f, 0.0f, 0.0f},
                   .end = {Span(particles), 0.0f, 0.0f},
                   .particleSpacing = kSpacing,
                   .substeps = kSubsteps,
                   .iterations = kIterations,
                   .gravity = {0.0f, -10.0f, 0.0f}};
}

void RopeNoColliders(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    RopeSim rope(ChainDef(particles));
    for (int s = 0; s < kWarmUpSteps; ++s) {
        rope.Step(kStep, {});
    }
    for (auto _ : state) {
        rope.Step(kStep, {});
        benchmark::DoNotOptimize(rope.Positions().data());
    }
    state.counters["particles"] = rope.ParticleCount();
}

// Eight pins along the rope, alternately above and below it so that it zigzags between
// them, while the end circles and keeps the rope sliding over them.
void RopeEightPins(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    const float span = Span(particles);
    RopeDef def = ChainDef(particles);
    def.gravity = Vec3(0.0f);
    RopeSim rope(def);
    std::vector<RopeCollider> pins;
    for (int k = 0; k < 8; ++k) {
        const float x = span * (static_cast<float>(k) + 0.5f) / 8.0f;
        pins.push_back(RopeCollider::Capsule({x, k % 2 == 0 ? 0.15f : -0.15f, 0.0f},
                                             rr::EulerDegrees({90.0f, 0.0f, 0.0f}), 0.15f, 0.5f));
    }
    int contacts = 0;
    rope.AddContactListener(
        [&](std::span<const rr::RopeContact> c) { contacts = static_cast<int>(c.size()); });
    int step = 0;
    auto advance = [&] {
        const float angle = 6.2831853f * static_cast<float>(step++) * kStep;
        rope.SetEnd({span - 0.3f + 0.3f * std::cos(angle), 0.3f * std::sin(angle), 0.0f});
        rope.Step(kStep, pins);
    };
    for (int s = 0; s < kWarmUpSteps; ++s) {
        advance();
    }
    for (auto _ : state) {
        advance();
        benchmark::DoNotOptimize(rope.Positions().data());
    }
    state.counters["particles"] = rope.ParticleCount();
    state.counters["contacts"] = contacts;
}

// Box2D's rope has no substeps of its own: one of our steps is kSubsteps of its steps.
void Box2DRope(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    std::vector<b2Vec2> vertices(particles);
    std::vector<float> masses(particles, 1.0f);
    for (int i = 0; i < particles; ++i) {
        vertices[i].Set(static_cast<float>(i) * kSpacing, 0.0f);
    }
    masses.front() = masses.back() = 0.0f;
    b2RopeDef def;
    def.vertices = vertices.data();
    def.count = particles;
    def.masses = masses.data();
    def.gravity.Set(0.0f, -10.0f);
    def.tuning.stretchingModel = b2_pbdStretchingModel;
    def.tuning.stretchStiffness = 1.0f;
    def.tuning.damping = 1.0f;
    // Our rope has no bending constraint; 6 is a value of the enumeration's range that names
    // none of Box2D's bending models, so its step does the stretching alone.
    def.tuning.bendingModel = static_cast<b2BendingModel>(6);
    b2Rope rope;
    rope.Create(def);
    const b2Vec2 position(0.0f, 0.0f);
    const float h = kStep / static_cast<float>(kSubsteps);
    for (int s = 0; s < kWarmUpSteps * kSubsteps; ++s) {
        rope.Step(h, kIterations, position);
    }
    for (auto _ : state) {
        for (int s = 0; s < kSubsteps; ++s) {
            rope.Step(h, kIterations, position);
        }
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = particles;
}

#define RR_ROPE_SIZES \
    Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond)
BENCHMARK(RopeEightPins)->RR_ROPE_SIZES;
BENCHMARK(RopeNoColliders)->RR_ROPE_SIZES;
BENCHMARK(Box2DRope)->RR_ROPE_SIZES;

}  // namespace
