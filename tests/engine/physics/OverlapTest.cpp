#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/detail/Geometry.h"

namespace rr {
namespace {

using OverlapTest = test::PhysicsFixture;

// Reference tests written the plain way, to hold the GJK test against: every shape is a core
// (a point, a segment or a box) grown by a radius.

struct Core {
    Vec3 a{0.0f}, b{0.0f};  // segment ends (equal for a ball)
    float radius = 0.0f;
    bool isBox = false;
    Vec3 center{0.0f}, halfExtents{0.0f};
    Quat rotation = kIdentityRotation;
};

Core CoreOf(const Collider& c) {
    Core core;
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        core.a = core.b = s->WorldCenter();
        core.radius = s->WorldRadius();
    } else if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        const Vec3 half = k->WorldAxis() * k->WorldHalfHeight();
        core.a = k->WorldCenter() - half;
        core.b = k->WorldCenter() + half;
        core.radius = k->WorldRadius();
    } else {
        auto& box = dynamic_cast<const BoxCollider&>(c);
        core.isBox = true;
        core.center = box.WorldCenter();
        core.halfExtents = box.WorldHalfExtents();
        core.rotation = box.transform().Rotation();
    }
    return core;
}

float PointToBox(Vec3 p, const Core& box) {
    const Vec3 local = glm::conjugate(box.rotation) * (p - box.center);
    return glm::length(local - glm::clamp(local, -box.halfExtents, box.halfExtents));
}

float PointToCore(Vec3 p, const Core& c) {
    return c.isBox ? PointToBox(p, c) : glm::length(p - detail::ClosestOnSegment(p, c.a, c.b));
}

// The distance between a segment core and any core, by sampling the segment finely.
float SegmentToCore(const Core& segment, const Core& other) {
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i)
        best = std::min(best, PointToCore(glm::mix(segment.a, segment.b, i / 2000.0f), other));
    return best;
}

std::array<Vec3, 8> Corners(const Core& box) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners[static_cast<size_t>(i)] = box.center + box.rotation * (sign * box.halfExtents);
    }
    return corners;
}

// Separating axes: the largest gap between the boxes along any of the 15 axes (negative when
// they overlap along all of them).
float BoxGap(const Core& p, const Core& q) {
    const glm::mat3 pa = glm::mat3_cast(p.rotation), qa = glm::mat3_cast(q.rotation);
    std::vector<Vec3> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(pa[i]);
        axes.push_back(qa[i]);
        for (int j = 0; j < 3; ++j)
            axes.push_back(glm::cross(pa[i], qa[j]));
    }
    float gap = -1e9f;
    for (Vec3 axis : axes) {
        if (glm::length(axis) < 1e-4f)
            continue;
        axis = glm::normalize(axis);
        float pMin = 1e9f, pMax = -1e9f, qMin = 1e9f, qMax = -1e9f;
        for (Vec3 c : Corners(p)) {
            pMin = std::min(pMin, glm::dot(c, axis));
            pMax = std::max(pMax, glm::dot(c, axis));
        }
        for (Vec3 c : Corners(q)) {
            qMin = std::min(qMin, glm::dot(c, axis));
            qMax = std::max(qMax, glm::dot(c, axis));
        }
        gap = std::max(gap, std::max(qMin - pMax, pMin - qMax));
    }
    return gap;
}

// How far apart the shapes are (negative or zero when they overlap; box pairs: the axis gap).
float Separation(const Collider& a, const Collider& b) {
    const Core p = CoreOf(a), q = CoreOf(b);
    if (p.isBox && q.isBox)
        return BoxGap(p, q);
    const float cores = p.isBox ? SegmentToCore(q, p) : SegmentToCore(p, q);
    return cores - p.radius - q.radius;
}

TEST_F(OverlapTest, AgreesWithPlainTestsForEveryPairOfShapes) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Every other placement square with the world, where balls and boxes take the short tests.
    bool turned = false;
    auto place = [&](Collider& c) {
        c.transform().SetPosition(Vec3(unit(random), unit(random), unit(random)) * 3.0f);
        const Vec3 angles = Vec3(unit(random), unit(random), unit(random)) * 360.0f;
        c.transform().SetRotation(turned ? EulerDegrees(angles) : Quat(1.0f, 0.0f, 0.0f, 0.0f));
        c.transform().SetLocalScale(
            Vec3(0.5f + unit(random), 0.5f + unit(random), 0.5f + unit(random)));
    };
    std::array<Collider*, 3> kinds[2];
    for (auto& k : kinds)
        k = {&Sphere({}, 0.6f), &Box({}, {1.0f, 0.4f, 1.6f}),
             &Capsule({}, 0.3f, 1.8f, CapsuleCollider::Axis::X)};

    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = i; j < 3; ++j) {
            Collider& a = *kinds[0][static_cast<size_t>(i)];
            Collider& b = *kinds[1][static_cast<size_t>(j)];
            for (int n = 0; n < 400; ++n) {
                turned = n % 2 == 0;
                place(a);
                place(b);
                const float separation = Separation(a, b);
                if (std::abs(separation) < 0.02f)
                    continue;  // too close to touching for either test to be sure
                const bool expected = separation < 0.0f;
                (expected ? overlapping : apart)++;
                ASSERT_EQ(Physics::Overlap(a, b), expected)
                    << a.gameObject().Name() << " and " << b.gameObject().Name() << ", "
                    << separation;
                ASSERT_EQ(Physics::Overlap(b, a), expected);
            }
        }
    }
    // Both answers were put to the test often.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

TEST_F(OverlapTest, TurnedBoxesApartAlongAnEdgeAxisDoNotOverlap) {
    // Their world boxes overlap, and so do their shadows on all six face axes: only an axis
    // across two edges separates them.
    auto& a = Box({0, 0, 0}, {1, 1, 1});
    auto& b = Box({0.75f, 0.75f, 1.05f}, {1, 1, 1});
    a.transform().SetRotation(EulerDegrees({45, 0, 0}));
    b.transform().SetRotation(EulerDegrees({0, 45, 0}));
    ASSERT_TRUE(a.WorldBounds().Intersects(b.WorldBounds()));
    EXPECT_GT(BoxGap(CoreOf(a), CoreOf(b)), 0.0f);
    EXPECT_FALSE(Physics::Overlap(a, b));
    b.transform().SetPosition({0.6f, 0.6f, 0.85f});
    EXPECT_TRUE(Physics::Overlap(a, b));
}

}  // namespace
}  // namespace rr
