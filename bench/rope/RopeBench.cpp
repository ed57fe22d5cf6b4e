// Rope step cost, and the same chain in Box2D's rope (b2Rope) for comparison: both take the
// same substeps and iterations, hold both ends, and fall under the same gravity.
#include <benchmark/benchmark.h>
#include <box2d/b2_rope.h>

#include <cmath>
#include <span>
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

// The chain hanging between its held ends, kept awake: a rope at rest would sleep, and its
// steps would cost next to nothing.
void RopeNoColliders(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    RopeDef def = ChainDef(particles);
    def.sleepDistance = 0.0f;
    RopeSim rope(def);
    for (int s = 0; s < kWarmUpSteps; ++s) {
        rope.Step(kStep, {});
    }
    for (auto _ : state) {
        rope.Step(kStep, {});
        benchmark::DoNotOptimize(rope.Positions().data());
    }
    state.counters["particles"] = rope.ParticleCount();
}

// The end circles once a second (50 steps), at this radius, around a point as far inside
// the rope's span.
constexpr float kCircle = 0.3f;
constexpr int kCircleSteps = 50;

std::vector<Vec3> CircleOfTheEnd(float span) {
    std::vector<Vec3> ends(kCircleSteps);
    for (int s = 0; s < kCircleSteps; ++s) {
        const float angle = 6.2831853f * static_cast<float>(s) / static_cast<float>(kCircleSteps);
        ends[s] = {span - kCircle + kCircle * std::cos(angle), kCircle * std::sin(angle), 0.0f};
    }
    return ends;
}

// Runs the rope with its end on the circle against `pins`, after a warm-up: only the step
// itself is timed.
void CirclingEnd(benchmark::State& state, RopeSim& rope, std::span<const RopeCollider> pins) {
    const std::vector<Vec3> ends = CircleOfTheEnd(rope.End().x);
    int contacts = 0;
    rope.onContacts.AddListener(
        [&](std::span<const rr::RopeContact> c) { contacts = static_cast<int>(c.size()); });
    int step = 0;
    auto advance = [&] {
        rope.SetEnd(ends[step++ % kCircleSteps]);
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
    state.counters["stretch"] = rope.Length() / rope.RestLength();
}

// Pins standing out of the board at x, alternately above and below the rope's line so that
// it zigzags between them.
std::vector<RopeCollider> ZigzagPins(std::span<const float> xs) {
    std::vector<RopeCollider> pins;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        pins.push_back(RopeCollider::Capsule({xs[k], k % 2 == 0 ? 0.15f : -0.15f, 0.0f},
                                             rr::EulerDegrees({90.0f, 0.0f, 0.0f}), 0.15f, 0.5f));
    }
    return pins;
}

// Eight pins spread along the rope up to the end's circle, which stays clear of them, while
// the end circles and keeps the rope sliding over them: the same tight zigzag at every
// length.
void RopeEightPins(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    const float span = Span(particles);
    RopeDef def = ChainDef(particles);
    def.gravity = Vec3(0.0f);
    RopeSim rope(def);
    std::vector<float> xs;
    for (int k = 0; k < 8; ++k) {
        xs.push_back((span - 2.0f * kCircle) * (static_cast<float>(k) + 0.5f) / 8.0f);
    }
    CirclingEnd(state, rope, ZigzagPins(xs));
}

// The worst case of the contacts: pins spread over the whole span put the last one inside
// the end's circle on a rope of 50 particles, so the end winds the rope on it once a turn,
// until the rope is five times its rest length and every particle of the winding is pushed
// out of the pin in every substep. The game's length optimiser never lets a rope get there;
// this keeps its cost in sight.
void RopeWoundAroundPin(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    const float span = Span(particles);
    RopeDef def = ChainDef(particles);
    def.gravity = Vec3(0.0f);
    RopeSim rope(def);
    std::vector<float> xs;
    for (int k = 0; k < 8; ++k) {
        xs.push_back(span * (static_cast<float>(k) + 0.5f) / 8.0f);
    }
    CirclingEnd(state, rope, ZigzagPins(xs));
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
BENCHMARK(RopeWoundAroundPin)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(RopeNoColliders)->RR_ROPE_SIZES;
BENCHMARK(Box2DRope)->RR_ROPE_SIZES;

}  // namespace
