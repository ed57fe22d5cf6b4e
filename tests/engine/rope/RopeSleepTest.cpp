/*
 * Drags a rope over three pins, lets it come to rest and checks when it falls asleep, what it does
 * while asleep and what wakes it. Ropes are made by Laid, dragged into place by LayOverThePins and
 * then stepped by StepUntilAsleep, in that order, since the pins and the final end position must
 * stop changing before sleep can set in. Two tests run a twin with a sleep distance of 0 beside
 * the sleeper, as the reference for where the solver alone would take the rope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/rope/RopeSim.h"

namespace rr {
namespace {

constexpr float kStep = 0.02f;
const Quat kPinRotation{0.70710678f, 0.70710678f, 0.0f, 0.0f};

RopeCollider Pin(Vec3 at) {
    return RopeCollider::Capsule(at, kPinRotation, 0.15f, 0.5f);
}

// The order matters to the wake cases: one moves the pin at index 1, another drops the last.
const std::vector<RopeCollider> kPins = {Pin({-1.0f, 0.0f, 0.0f}), Pin({0.5f, 0.6f, 0.0f}),
                                         Pin({1.0f, -0.8f, 0.0f})};
constexpr Vec3 kStart{-2.5f, -1.0f, 0.0f};
constexpr Vec3 kLaidEnd{2.5f, 0.8f, 0.0f};

// A rope under gravity dragged over the pins to where it is laid, its length let out as it
// goes: it ends up stretched round them, sliding on a while as its tension evens out.
RopeDef Laid(float sleepDistance = RopeDef{}.sleepDistance) {
    // A sleepDistance of 0 makes the twin that never sleeps; the default argument keeps whatever
    // RopeDef itself sets.
    return RopeDef{.start = kStart,
                   .end = {-2.0f, 1.5f, 0.0f},
                   .gravity = {0.0f, -1.0f, 0.0f},
                   .sleepDistance = sleepDistance};
}

void LayOverThePins(RopeSim& rope) {
    // Must equal the end in Laid, or the first step would jerk the rope. As it is, the end moves
    // by a hundredth of the way per step, 0.045 in x.
    const Vec3 from{-2.0f, 1.5f, 0.0f};
    for (int s = 1; s <= 100; ++s) {
        // At s = 100 the weight is exactly 1, so the end lands on kLaidEnd itself and a later
        // SetEnd(kLaidEnd) changes nothing.
        rope.SetEnd(glm::mix(from, kLaidEnd, static_cast<float>(s) / 100.0f));
        rope.Step(kStep, kPins);
        // The maximum only lets length out: at rest length 3.0, a measured 3.05 raises it to 3.05,
        // while 2.98 leaves it alone.
        rope.SetRestLength(std::max(rope.RestLength(), rope.Length()));
    }
}

float Farthest(const RopeSim& a, const RopeSim& b) {
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The loop
    // below stops at the shorter rope, so a mismatch is reported without reading past the end.
    EXPECT_EQ(a.ParticleCount(), b.ParticleCount());
    float farthest = 0.0f;
    for (int i = 0; i < std::min(a.ParticleCount(), b.ParticleCount()); ++i)
        farthest = std::max(farthest, glm::distance(a.Positions()[i], b.Positions()[i]));
    return farthest;
}

// Steps until the rope sleeps; the number of steps it took, or -1 if it never did.
int StepUntilAsleep(RopeSim& rope, int limit = 5000) {
    // Counting from 1 keeps success above 0, so callers can tell it from -1 with ASSERT_GT.
    for (int s = 1; s <= limit; ++s) {
        rope.Step(kStep, kPins);
        if (rope.IsAsleep())
            return s;
    }
    return -1;
}

TEST(RopeSleep, ARopeLeftAtRestSleepsWhereTheSolverSettlesItAndStaysExactlyThere) {
    RopeSim sleeper(Laid());
    RopeSim awake(Laid(0.0f));
    LayOverThePins(sleeper);
    LayOverThePins(awake);
    ASSERT_EQ(Farthest(sleeper, awake), 0.0f) << "a moving rope solves as if it could not sleep";

    const int slept = StepUntilAsleep(sleeper);
    ASSERT_GT(slept, 0) << "the rope never fell asleep";
    int contactCalls = 0;
    std::vector<RopeContact> contacts;
    // Added only once the rope sleeps, so the count covers sleeping steps alone: the one below
    // plus 500 in the loop make 501.
    sleeper.onContacts.AddListener([&](std::span<const RopeContact> now) {
        ++contactCalls;
        contacts.assign(now.begin(), now.end());
    });
    sleeper.Step(kStep, kPins);
    const std::vector<Vec3> asleep(sleeper.Positions().begin(), sleeper.Positions().end());
    // A copy, because the listener overwrites contacts on each later step.
    const std::vector<RopeContact> touching = contacts;
    EXPECT_FALSE(touching.empty()) << "the laid rope lies against its pins";
    for (int s = 0; s < 500; ++s) {
        sleeper.SetEnd(kLaidEnd);  // held where it is: no change
        sleeper.Step(kStep, kPins);
    }
    EXPECT_TRUE(sleeper.IsAsleep());
    EXPECT_TRUE(std::equal(asleep.begin(), asleep.end(), sleeper.Positions().begin()));
    EXPECT_EQ(contactCalls, 501) << "a sleeping rope still reports what it touches every step";
    ASSERT_EQ(contacts.size(), touching.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        EXPECT_EQ(contacts[i].simplex, touching[i].simplex);
        EXPECT_EQ(contacts[i].distance, touching[i].distance);
    }

    // The rope that never sleeps, given all the time it wants, settles within the tolerance of
    // where the sleeper froze.
    for (int s = 0; s < slept + 3000; ++s)
        awake.Step(kStep, kPins);
    // The bound is twice the sleep distance, the same one the twin test below uses.
    EXPECT_LE(Farthest(sleeper, awake), 2.0f * RopeDef{}.sleepDistance);
}

TEST(RopeSleep, ARopeStillMovingNeverSleeps) {
    // The end creeps at a fifth of the tolerance per step: each step on its own looks still,
    // but the creep adds up and the rope stays awake.
    RopeSim rope(Laid());
    LayOverThePins(rope);
    for (int s = 1; s <= 3000; ++s) {
        // Worked out from s rather than added up step by step. Over 3000 steps the end travels 600
        // sleep distances.
        rope.SetEnd(kLaidEnd + Vec3(0.2f * RopeDef{}.sleepDistance * static_cast<float>(s), 0, 0));
        rope.Step(kStep, kPins);
        ASSERT_FALSE(rope.IsAsleep()) << "step " << s;
    }
}

// One case of the wake test: apply may alter the rope, the colliders or the step length, which
// together are the inputs of the next step.
struct Change {
    std::string name;
    std::function<void(RopeSim&, std::vector<RopeCollider>&, float&)> apply;
    bool wakes;
};

TEST(RopeSleep, WakesOnEveryChangeThatCouldMoveItAndOnNothingElse) {
    // The cases that expect no waking set a value the rope already has, so SetIterations(1) relies
    // on 1 being the count the rope starts with.
    const std::vector<Change> changes = {
        {"end moved", [](RopeSim& r, auto&, float&) { r.SetEnd(kLaidEnd + Vec3(0, 0.01f, 0)); },
         true},
        {"start moved", [](RopeSim& r, auto&, float&) { r.SetStart(kStart + Vec3(0.01f, 0, 0)); },
         true},
        {"length changed",
         [](RopeSim& r, auto&, float&) { r.SetRestLength(r.RestLength() + 0.05f); }, true},
        {"iterations changed", [](RopeSim& r, auto&, float&) { r.SetIterations(4); }, true},
        {"collider added",
         [](RopeSim&, auto& colliders, float&) {
             // Well above the laid rope and its pins: a new collider has to wake the rope even
             // when it is out of reach.
             colliders.push_back(Pin({0.0f, 3.0f, 0.0f}));
         },
         true},
        {"collider removed", [](RopeSim&, auto& colliders, float&) { colliders.pop_back(); }, true},
        {"collider moved",
         [](RopeSim&, auto& colliders, float&) { colliders[1].position.x += 0.01f; }, true},
        {"step length changed", [](RopeSim&, auto&, float& dt) { dt = 0.01f; }, true},
        {"woken", [](RopeSim& r, auto&, float&) { r.Wake(); }, true},
        {"end held where it is", [](RopeSim& r, auto&, float&) { r.SetEnd(kLaidEnd); }, false},
        {"start held where it is", [](RopeSim& r, auto&, float&) { r.SetStart(kStart); }, false},
        {"same length", [](RopeSim& r, auto&, float&) { r.SetRestLength(r.RestLength()); }, false},
        {"same iterations", [](RopeSim& r, auto&, float&) { r.SetIterations(1); }, false},
        {"same colliders anew", [](RopeSim&, auto& colliders, float&) { colliders = kPins; },
         false},
    };
    RopeSim laid(Laid());
    LayOverThePins(laid);
    ASSERT_GT(StepUntilAsleep(laid), 0);
    for (const Change& change : changes) {
        // Copying the sleeping rope spares laying it again and keeps one case from affecting the
        // next. It relies on the copy being asleep too.
        RopeSim rope = laid;
        // A separate vector with equal contents, so sleep must not depend on where the colliders
        // are stored.
        std::vector<RopeCollider> colliders = kPins;
        float dt = kStep;
        change.apply(rope, colliders, dt);
        rope.Step(dt, colliders);
        // Judged after a single step: a change must wake the rope at once, not some steps later.
        EXPECT_EQ(rope.IsAsleep(), !change.wakes) << change.name;
    }
}

TEST(RopeSleep, AWokenRopeMovesOnAsIfItHadNeverSlept) {
    RopeSim sleeper(Laid());
    RopeSim awake(Laid(0.0f));
    for (RopeSim* rope : {&sleeper, &awake})
        LayOverThePins(*rope);
    // It sleeps a while, as its twin settles on.
    const int slept = StepUntilAsleep(sleeper);
    ASSERT_GT(slept, 0);
    for (int s = 0; s < 500; ++s)
        sleeper.Step(kStep, kPins);
    // Both ropes have now taken slept + 500 steps since they were laid.
    for (int s = 0; s < slept + 500; ++s)
        awake.Step(kStep, kPins);
    ASSERT_TRUE(sleeper.IsAsleep());
    // Proves that the twin did move on while the sleeper lay frozen; otherwise the comparisons
    // below would show nothing.
    ASSERT_GT(Farthest(sleeper, awake), 0.0f);

    // Dragged on round the last pin and shortened a little, then left to settle again.
    for (int s = 1; s <= 60; ++s) {
        for (RopeSim* rope : {&sleeper, &awake}) {
            // Over 60 steps the end sinks by 2.4, from y = 0.8 to -1.6, past the last pin at y =
            // -0.8.
            rope->SetEnd(kLaidEnd + Vec3(0.0f, -0.04f * static_cast<float>(s), 0.0f));
            // Six cuts of 0.02 shorten the rope by 0.12 in all.
            if (s % 10 == 0)
                rope->SetRestLength(rope->RestLength() - 0.02f);
            rope->Step(kStep, kPins);
        }
        ASSERT_FALSE(sleeper.IsAsleep());
        // Checked during the drag as well as after it, so a jump on waking would show up at the
        // step where it happens.
        ASSERT_LE(Farthest(sleeper, awake), 2.0f * RopeDef{}.sleepDistance) << "step " << s;
    }
    ASSERT_GT(StepUntilAsleep(sleeper), 0);
    for (int s = 0; s < 3000; ++s)
        awake.Step(kStep, kPins);
    EXPECT_LE(Farthest(sleeper, awake), 2.0f * RopeDef{}.sleepDistance);
}

}  // namespace
}  // namespace rr
