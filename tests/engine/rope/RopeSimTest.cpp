#include "engine/rope/RopeSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rr {
namespace {

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;
// A quarter turn about x takes a capsule's axis onto world z.
const Quat kPinRotation{0.70710678f, 0.70710678f, 0.0f, 0.0f};

RopeCollider Pin(Vec3 at, float radius = 0.15f, std::uint32_t id = 0) {
    return RopeCollider::Capsule(at, kPinRotation, radius, 0.5f, id);
}

// The length optimiser without its lag: the rope is never stretched by more than one step.
void KeepSlack(RopeSim& rope) {
    if (rope.Length() > rope.RestLength()) {
        rope.SetRestLength(rope.Length());
    }
}

bool AllFinite(const RopeSim& rope) {
    for (const Vec3& p : rope.Positions()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return false;
        }
    }
    return true;
}

// Distance in the board's plane from c to the segment ab.
float SegmentDistance(Vec3 a, Vec3 b, Vec3 c) {
    const Vec2 ab{b.x - a.x, b.y - a.y}, ac{c.x - a.x, c.y - a.y};
    const float t = glm::clamp(glm::dot(ac, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(ac - ab * t);
}

// The signed angle the rope sweeps around a point: how far it winds around it.
float Winding(const RopeSim& rope, Vec3 center) {
    float total = 0.0f;
    const auto p = rope.Positions();
    for (std::size_t i = 1; i < p.size(); ++i) {
        const Vec2 a{p[i - 1].x - center.x, p[i - 1].y - center.y};
        const Vec2 b{p[i].x - center.x, p[i].y - center.y};
        total += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    }
    return total;
}

struct Speeds {
    float fastest = 0.0f;
    float rms = 0.0f;  // root mean square over the rope: its kinetic energy per particle
};

// Particles are matched from the end: the cursor adds and removes them at the start.
Speeds Measure(std::span<const Vec3> before, std::span<const Vec3> after) {
    Speeds speeds;
    const std::size_t count = std::min(before.size(), after.size());
    float sum2 = 0.0f;
    for (std::size_t k = 1; k <= count; ++k) {
        const float v = glm::distance(before[before.size() - k], after[after.size() - k]) / kStep;
        speeds.fastest = std::max(speeds.fastest, v);
        sum2 += v * v;
    }
    speeds.rms = std::sqrt(sum2 / static_cast<float>(count));
    return speeds;
}

struct Drag {
    float speed;  // units per second
    float pinRadius;
    int substeps = 8;
};

std::string DragName(const ::testing::TestParamInfo<Drag>& test) {
    return "Speed" + std::to_string(static_cast<int>(test.param.speed)) + "Radius" +
           std::to_string(static_cast<int>(test.param.pinRadius * 100)) + "Substeps" +
           std::to_string(test.param.substeps);
}

class RopeAroundPin : public ::testing::TestWithParam<Drag> {};

TEST_P(RopeAroundPin, WrapsInsteadOfCrossingWhenTheEndCirclesIt) {
    const float speed = GetParam().speed, pinRadius = GetParam().pinRadius;
    const Vec3 pin{0.0f, 0.0f, 0.0f};
    const float circle = 1.0f;
    RopeSim rope(RopeDef{.start = {0.0f, -2.0f, 0.0f},
                         .end = {-circle, 0.0f, 0.0f},
                         .substeps = GetParam().substeps});
    const RopeCollider colliders[] = {Pin(pin, pinRadius)};

    const float startWinding = Winding(rope, pin);
    float winding = startWinding;
    const float turnSteps = 2.0f * kPi * circle / (speed * kStep);
    for (int s = 1; s <= static_cast<int>(turnSteps) + 50; ++s) {
        // Clockwise from the left of the pin, one full turn.
        const float angle = kPi - 2.0f * kPi * std::min(static_cast<float>(s) / turnSteps, 1.0f);
        rope.SetEnd(pin + circle * Vec3(std::cos(angle), std::sin(angle), 0.0f));
        rope.Step(kStep, colliders);
        KeepSlack(rope);
        ASSERT_TRUE(AllFinite(rope)) << "step " << s;
        const auto p = rope.Positions();
        for (std::size_t i = 1; i < p.size(); ++i) {
            ASSERT_GE(SegmentDistance(p[i - 1], p[i], pin), pinRadius)
                << "step " << s << ", segment " << i << " of " << p.size() - 1;
        }
        const float now = Winding(rope, pin);
        ASSERT_LT(std::abs(now - winding), 1.0f) << "the rope jumped across the pin at step " << s;
        winding = now;
    }
    EXPECT_NEAR(winding - startWinding, -2.0f * kPi, 0.5f) << "the rope should be wound once";
}

// A fast swipe crosses the board (about 6 units) in a third of a second. With one or two
// substeps the rope moves further than a thin pin is wide between two of them, so there
// only the contact planes keep it out.
INSTANTIATE_TEST_SUITE_P(PlaySpeeds, RopeAroundPin,
                         ::testing::Values(Drag{2.0f, 0.15f}, Drag{5.0f, 0.15f}, Drag{10.0f, 0.15f},
                                           Drag{20.0f, 0.15f}, Drag{20.0f, 0.03f},
                                           Drag{20.0f, 0.03f, 2}, Drag{10.0f, 0.03f, 1}),
                         DragName);

// The end itself is dragged over a pin, a hair off its centre as a finger would be, quickly and
// slowly: the held end is kept out of the pin like every other particle, so the rope catches on
// the pin and bends round it.
class EndOverPin : public ::testing::TestWithParam<Drag> {};

TEST_P(EndOverPin, BendsRoundThePinInsteadOfCuttingThroughIt) {
    const float speed = GetParam().speed, pinRadius = GetParam().pinRadius;
    const Vec3 pin{0.0f, 0.0f, 0.0f};
    RopeSim rope(RopeDef{.start = {-1.0f, -2.0f, 0.0f},
                         .end = {0.01f, -1.0f, 0.0f},
                         .substeps = GetParam().substeps});
    const RopeCollider colliders[] = {Pin(pin, pinRadius)};
    const float startWinding = Winding(rope, pin);
    const int steps = static_cast<int>(2.0f / (speed * kStep)) + 1;
    for (int s = 1; s <= steps + 50; ++s) {
        const float y = std::min(-1.0f + speed * kStep * static_cast<float>(s), 1.0f);
        rope.SetEnd({0.01f, y, 0.0f});
        rope.Step(kStep, colliders);
        KeepSlack(rope);
        const auto p = rope.Positions();
        for (std::size_t i = 1; i < p.size(); ++i) {
            ASSERT_GE(SegmentDistance(p[i - 1], p[i], pin), pinRadius)
                << "step " << s << ", segment " << i << " of " << p.size() - 1;
        }
    }
    EXPECT_GT(std::abs(Winding(rope, pin) - startWinding), 2.0f) << "the rope lies round the pin";
    EXPECT_LT(glm::distance(rope.Positions().back(), rope.End()), 0.05f)
        << "the end got round to where it is held";
}

INSTANTIATE_TEST_SUITE_P(PlaySpeeds, EndOverPin,
                         ::testing::Values(Drag{2.0f, 0.15f}, Drag{10.0f, 0.15f},
                                           Drag{20.0f, 0.15f}, Drag{20.0f, 0.03f},
                                           Drag{20.0f, 0.03f, 2}),
                         DragName);

std::vector<RopeCollider> PinGrid() {
    std::vector<RopeCollider> pins;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            pins.push_back(
                Pin({-1.5f + static_cast<float>(column), -0.5f + static_cast<float>(row), 0.0f}));
        }
    }
    return pins;
}

// The end zigzags over the board and across the pin grid, turning sharply at each
// waypoint: straight legs at about 4 units per second, and no libm in the inputs, so the
// same run gives the same rope on every target.
Vec3 Wander(float t) {
    static const Vec3 waypoints[] = {{2.5f, 1.0f, 0.0f},
                                     {-2.5f, 0.2f, 0.0f},
                                     {2.0f, -1.5f, 0.0f},
                                     {-1.0f, 1.5f, 0.0f},
                                     {0.5f, -1.2f, 0.0f}};
    const float legs = t * 0.8f;
    const int leg = static_cast<int>(legs);
    const Vec3 a = waypoints[leg % 5], b = waypoints[(leg + 1) % 5];
    return a + (b - a) * (legs - static_cast<float>(leg));
}

TEST(RopeSim, StaysFiniteAndSettlesAfterLongDragging) {
    const std::vector<RopeCollider> pins = PinGrid();
    RopeSim rope(RopeDef{.start = {-3.0f, -2.0f, 0.0f}, .end = Wander(0.0f)});
    std::vector<Vec3> before;
    Speeds worst;
    for (int s = 1; s <= 3000; ++s) {  // a minute of dragging
        rope.SetEnd(Wander(static_cast<float>(s) * kStep));
        before.assign(rope.Positions().begin(), rope.Positions().end());
        rope.Step(kStep, pins);
        // The game's optimiser: a fixed change per step towards a tension band.
        const float ratio = rope.RestLength() / rope.Length();
        if (ratio < 0.95f) {
            rope.SetRestLength(rope.RestLength() + 0.05f);
        } else if (ratio > 1.05f) {
            rope.SetRestLength(rope.RestLength() - 0.05f);
        }
        ASSERT_TRUE(AllFinite(rope)) << "step " << s;
        const Speeds now = Measure(before, rope.Positions());
        worst.fastest = std::max(worst.fastest, now.fastest);
        worst.rms = std::max(worst.rms, now.rms);
    }
    // The end moves at about 4 units per second. A particle held back behind a pin whips
    // when it slips free, but the rope as a whole never gains energy of its own.
    EXPECT_LT(worst.rms, 10.0f);
    EXPECT_LT(worst.fastest, 200.0f);
    for (int s = 0; s < 500; ++s) {
        before.assign(rope.Positions().begin(), rope.Positions().end());
        rope.Step(kStep, pins);
    }
    // Left stretched around the pins, the rope still slides a little as it evens out its
    // tension, but its motion has died down.
    const Speeds resting = Measure(before, rope.Positions());
    EXPECT_LT(resting.rms, 0.05f);
    EXPECT_LT(resting.fastest, 0.5f);
    for (const Vec3& p : rope.Positions()) {
        EXPECT_LT(glm::length(p), 10.0f);
        EXPECT_EQ(p.z, 0.0f) << "the rope stays in the board's plane";
    }
}

std::uint64_t Hash(const RopeSim& rope) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const Vec3& p : rope.Positions()) {
        for (int axis = 0; axis < 3; ++axis) {
            std::uint32_t bits;
            std::memcpy(&bits, &p[axis], sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

std::uint64_t DragAndHash() {
    const std::vector<RopeCollider> pins = PinGrid();
    RopeSim rope(RopeDef{
        .start = {-3.0f, -2.0f, 0.0f}, .end = Wander(0.0f), .gravity = {0.0f, -1.0f, 0.0f}});
    for (int s = 1; s <= 500; ++s) {
        rope.SetEnd(Wander(static_cast<float>(s) * kStep));
        rope.Step(kStep, pins);
        KeepSlack(rope);
    }
    return Hash(rope);
}

TEST(RopeSim, SameInputsGiveTheSameRopeBitForBit) {
    const std::uint64_t first = DragAndHash();
    EXPECT_EQ(first, DragAndHash());
    // Golden value, the same on every target: a change here means the results changed. It
    // last changed when the cursor began to add and take away length next to the end.
    EXPECT_EQ(first, 10927094866036117854u);
}

TEST(RopeSim, MovesTheSameInTheBoardsPlaneWhetherHeldToItOrNot) {
    // Everything here lies in the board's plane: a planar rope is solved there without its
    // z, a free one in full, and each z the first leaves out is 0 in the second. Both must
    // give the same rope, bit for bit.
    std::vector<RopeCollider> colliders = PinGrid();
    colliders.push_back(RopeCollider::Sphere({0.0f, 0.0f, 0.0f}, 0.2f));
    colliders.push_back(
        RopeCollider::Box({1.0f, 0.0f, 0.0f}, EulerDegrees({0, 0, 30}), {0.2f, 0.1f, 0.5f}));
    RopeDef def{.start = {-3.0f, -2.0f, 0.0f}, .end = Wander(0.0f), .gravity = {0.0f, -1.0f, 0.0f}};
    RopeSim planar(def);
    def.planar = false;
    RopeSim free(def);
    for (int s = 1; s <= 300; ++s) {
        for (RopeSim* rope : {&planar, &free}) {
            rope->SetEnd(Wander(static_cast<float>(s) * kStep));
            rope->Step(kStep, colliders);
            KeepSlack(*rope);
        }
        ASSERT_EQ(planar.ParticleCount(), free.ParticleCount()) << "step " << s;
        ASSERT_EQ(Hash(planar), Hash(free)) << "step " << s;
    }
}

TEST(RopeSim, CursorSetsTheRestLengthByAddingAndRemovingParticlesNextToTheEnd) {
    const RopeDef def{.start = {0.0f, 0.0f, 0.0f}, .end = {2.0f, 0.0f, 0.0f}};
    for (const float length : {0.005f, 0.35f, 1.0f, 2.05f, 3.333f, 40.0f}) {
        RopeSim rope(def);
        const std::vector<Vec3> before(rope.Positions().begin(), rope.Positions().end());
        rope.SetRestLength(length);
        // The particles before the end's segment lie where they lay.
        const std::size_t kept =
            std::min(before.size(), static_cast<std::size_t>(rope.ParticleCount())) - 1;
        for (std::size_t i = 0; i < kept; ++i)
            EXPECT_EQ(rope.Positions()[i], before[i]) << length << " particle " << i;
        EXPECT_NEAR(rope.RestLength(), length, 1e-4f) << length;
        EXPECT_EQ(rope.ParticleCount(),
                  static_cast<int>(std::ceil(length / def.particleSpacing - 1e-4f)) + 1)
            << length;
        EXPECT_EQ(rope.EndParticle(), rope.ParticleCount() - 1);
        EXPECT_EQ(rope.Positions().front(), def.start);
        EXPECT_EQ(rope.Positions().back(), def.end);
        for (int s = 0; s < 50; ++s) {
            rope.Step(kStep, {});
        }
        EXPECT_TRUE(AllFinite(rope)) << length;
        EXPECT_NEAR(rope.RestLength(), length, 1e-4f) << length;
    }
}

TEST(RopeSim, CursorKeepsTheRestLengthWithinWhatTheParticlesAllow) {
    RopeSim rope(RopeDef{.particleSpacing = 0.1f, .maxParticles = 11});
    rope.SetRestLength(100.0f);
    EXPECT_NEAR(rope.RestLength(), 1.0f, 1e-5f);
    EXPECT_EQ(rope.ParticleCount(), 11);
    for (const float broken : {-1.0f, 0.0f, std::nanf("")}) {
        rope.SetRestLength(broken);
        EXPECT_GT(rope.RestLength(), 0.0f) << broken;
        EXPECT_EQ(rope.ParticleCount(), 2) << broken;
    }
}

TEST(RopeSim, GrowingInSmallStepsLeavesTheEndsInPlace) {
    RopeSim rope(RopeDef{.start = {0.0f, 0.0f, 0.0f}, .end = {2.0f, 0.0f, 0.0f}});
    for (int s = 0; s < 100; ++s) {
        rope.SetRestLength(rope.RestLength() + 0.03f);
        rope.Step(kStep, {});
    }
    EXPECT_NEAR(rope.RestLength(), 5.0f, 1e-3f);
    EXPECT_EQ(rope.Positions().front(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rope.Positions().back(), Vec3(2.0f, 0.0f, 0.0f));
    // Fed in along a straight line, the new length may stay bunched up, but never pulls.
    EXPECT_LE(rope.Length(), rope.RestLength() * 1.001f);
    EXPECT_GT(rope.Length(), 2.0f);
}

TEST(RopeSim, LengthFollowsTheChainAsItLies) {
    RopeSim rope(RopeDef{.start = {0.0f, 0.0f, 0.0f}, .end = {3.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(rope.Length(), 3.0f, 1e-4f);
    // Pull the end further than the rope reaches: the chain stretches, the rest length stays.
    for (int s = 1; s <= 50; ++s) {
        rope.SetEnd({3.0f + 0.02f * static_cast<float>(s), 1.0f, 0.0f});
        rope.Step(kStep, {});
    }
    for (int s = 0; s < 25; ++s) {
        rope.Step(kStep, {});
    }
    const float span = glm::length(Vec3(4.0f, 1.0f, 0.0f));
    EXPECT_NEAR(rope.Length(), span, 0.01f * span);
    EXPECT_NEAR(rope.RestLength(), 3.0f, 1e-4f);
    EXPECT_LT(rope.RestLength() / rope.Length(), 0.9f) << "a stretched rope has a ratio below 1";
}

TEST(RopeSim, CompliantSegmentsStretchUnderLoad) {
    // A rope hung between two points at its own length, pulled down by gravity.
    auto hang = [](float compliance, Vec3 gravity) {
        RopeSim rope(RopeDef{.start = {-1.0f, 0.0f, 0.0f},
                             .end = {1.0f, 0.0f, 0.0f},
                             .compliance = compliance,
                             .gravity = gravity});
        for (int s = 0; s < 200; ++s) {
            rope.Step(kStep, {});
        }
        return rope.Length() / rope.RestLength();
    };
    const Vec3 down{0.0f, -10.0f, 0.0f};
    EXPECT_LT(hang(0.0f, down), 1.03f);
    EXPECT_GT(hang(1e-4f, down), 1.08f);
    EXPECT_NEAR(hang(1e-4f, Vec3(0.0f)), 1.0f, 1e-4f) << "unloaded, it keeps its length";
}

TEST(RopeSim, ReportsContactsOncePerStepWithParticleAndColliderIndices) {
    RopeSim rope(RopeDef{.start = {-2.0f, 0.0f, 0.0f}, .end = {2.0f, -0.5f, 0.0f}});
    const std::vector<RopeCollider> colliders = {
        RopeCollider::Sphere({0.0f, 5.0f, 0.0f}, 0.5f, 7),
        RopeCollider::Box({5.0f, 5.0f, 0.0f}, kIdentityRotation, {0.5f, 0.5f, 0.5f}, 8),
        Pin({0.0f, 0.5f, 0.0f}, 0.15f, 42),
    };
    int calls = 0;
    std::vector<RopeContact> last;
    rope.onContacts.AddListener([&](std::span<const RopeContact> contacts) {
        ++calls;
        last.assign(contacts.begin(), contacts.end());
    });
    // Lift the rope's end so that the rope presses up against the pin.
    for (int s = 1; s <= 100; ++s) {
        rope.SetEnd({2.0f, -0.5f + 0.03f * static_cast<float>(s), 0.0f});
        rope.Step(kStep, colliders);
    }
    EXPECT_EQ(calls, 100);
    ASSERT_FALSE(last.empty());
    const auto p = rope.Positions();
    int nearest = 1;
    for (int i = 1; i < rope.ParticleCount(); ++i) {
        if (SegmentDistance(p[i], p[i], colliders[2].position) <
            SegmentDistance(p[nearest], p[nearest], colliders[2].position)) {
            nearest = i;
        }
    }
    bool touching = false;
    for (const RopeContact& contact : last) {
        EXPECT_EQ(contact.collider, 2);
        EXPECT_EQ(rope.Collider(contact.collider).id, 42u);
        EXPECT_GT(contact.distance, -0.02f);
        const int particle = rope.ParticleOfSimplex(contact.simplex);
        EXPECT_LE(std::abs(particle - nearest), 2) << "contacts sit around the particle on the pin";
        touching = touching || (particle == nearest && contact.distance < 0.1f);
    }
    EXPECT_TRUE(touching);

    rope.onContacts.RemoveAllListeners();
    rope.Step(kStep, colliders);
    EXPECT_EQ(calls, 100);
}

// Pressed up against a pin: the end is lifted past it. The board lies at z = boardZ.
std::vector<Vec3> PressedAgainst(const RopeCollider& pin, float boardZ) {
    RopeSim rope(RopeDef{.start = {-2.0f, 0.0f, boardZ}, .end = {2.0f, -0.5f, boardZ}});
    for (int s = 1; s <= 60; ++s) {
        rope.SetEnd({2.0f, -0.5f + 0.03f * static_cast<float>(s), boardZ});
        rope.Step(kStep, {&pin, 1});
    }
    return {rope.Positions().begin(), rope.Positions().end()};
}

TEST(RopeSim, HoldsTheRopeTheSameWhetherAPinStandsStraightOrAHairOff) {
    // A pin standing straight is met as a circle in the board's plane; one a twentieth of a
    // degree off is met as a capsule. Along the straight part and level with the rounded
    // cap (where the circle is smaller) the rope must lie the same against both.
    const RopeCollider straight = Pin({0.0f, 0.5f, 0.0f});
    const RopeCollider tilted = RopeCollider::Capsule(
        {0.0f, 0.5f, 0.0f}, EulerDegrees({90.0f, 0.05f, 0.0f}), straight.radius, 0.5f);
    for (const float boardZ : {0.0f, 0.3f, 0.58f}) {
        const std::vector<Vec3> a = PressedAgainst(straight, boardZ);
        const std::vector<Vec3> b = PressedAgainst(tilted, boardZ);
        ASSERT_EQ(a.size(), b.size()) << boardZ;
        float apart = 0.0f;
        float nearest = 1e9f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            apart = std::max(apart, glm::distance(a[i], b[i]));
            if (i > 0) {
                nearest = std::min(nearest, SegmentDistance(a[i - 1], a[i], straight.position));
            }
        }
        EXPECT_LT(apart, 2e-3f) << "board at z = " << boardZ;
        EXPECT_LT(nearest, 0.3f) << "the rope should lie on the pin at z = " << boardZ;
    }
}

struct ShapeCase {
    const char* name;
    RopeCollider collider;
};

class RopeOverShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RopeOverShape, HangsOverItWithoutSinkingIn) {
    const RopeCollider collider = GetParam().collider;
    RopeSim rope(RopeDef{.start = {-2.0f, 1.0f, 0.0f},
                         .end = {2.0f, 1.0f, 0.0f},
                         .restLength = 6.0f,
                         .gravity = {0.0f, -10.0f, 0.0f}});
    bool touched = false;
    rope.onContacts.AddListener(
        [&](std::span<const RopeContact> contacts) { touched = touched || !contacts.empty(); });
    for (int s = 0; s < 150; ++s) {
        rope.Step(kStep, {&collider, 1});
    }
    EXPECT_TRUE(touched);
    for (const Vec3& p : rope.Positions().subspan(1, rope.ParticleCount() - 2)) {
        EXPECT_GT(collider.Closest(p).distance, rope.ParticleRadius() - 0.01f)
            << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RopeOverShape,
    ::testing::Values(
        ShapeCase{"Sphere", RopeCollider::Sphere({0.0f, 0.0f, 0.0f}, 0.5f)},
        ShapeCase{"TiltedBox", RopeCollider::Box({0.0f, 0.0f, 0.0f}, EulerDegrees({0, 0, 30}),
                                                 {0.6f, 0.3f, 0.5f})},
        ShapeCase{"Pin", Pin({0.0f, 0.0f, 0.0f}, 0.15f)},
        ShapeCase{"LyingCapsule",
                  RopeCollider::Capsule({0.0f, 0.0f, 0.0f}, EulerDegrees({0, 0, 80}), 0.2f, 0.6f)}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace rr
