#pragma once
// The closest-point maths of the rope's round colliders, inline so that a rope step's many
// segment tests compile into its own loops. RopeCollider's queries are made of these too, so
// both give the same bits.
#include <cmath>

#include "engine/rope/RopeCollider.h"

namespace rr::detail {

// Any direction will do for a point exactly on a centre; y keeps it in the board's plane.
inline constexpr Vec3 kFallbackNormal{0.0f, 1.0f, 0.0f};
inline constexpr float kTiny = 1e-12f;

/// The point of a sphere's surface nearest to p.
inline RopeSurfacePoint AroundPoint(Vec3 center, float radius, Vec3 p) {
    const Vec3 d = p - center;
    const float length = std::sqrt(glm::dot(d, d));
    const Vec3 normal = length > 1e-7f ? d * (1.0f / length) : kFallbackNormal;
    return {center + normal * radius, normal, length - radius};
}

/// Where along ab (0..1) the segment comes closest to the point c.
inline float NearestOnSegment(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    return length2 > kTiny ? glm::clamp(glm::dot(c - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
}

/// The closest pair of points of segments ab and cd, as fractions s along ab and u along cd.
inline void NearestBetweenSegments(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float& s, float& u) {
    const Vec3 d1 = b - a, d2 = d - c, r = a - c;
    const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (aa <= kTiny) {
        s = 0.0f;
        u = ee <= kTiny ? 0.0f : glm::clamp(f / ee, 0.0f, 1.0f);
        return;
    }
    const float cc = glm::dot(d1, r);
    if (ee <= kTiny) {
        u = 0.0f;
        s = glm::clamp(-cc / aa, 0.0f, 1.0f);
        return;
    }
    const float bb = glm::dot(d1, d2);
    const float denominator = aa * ee - bb * bb;
    s = denominator > kTiny ? glm::clamp((bb * f - cc * ee) / denominator, 0.0f, 1.0f) : 0.0f;
    u = (bb * s + f) / ee;
    if (u < 0.0f) {
        u = 0.0f;
        s = glm::clamp(-cc / aa, 0.0f, 1.0f);
    } else if (u > 1.0f) {
        u = 1.0f;
        s = glm::clamp((bb - cc) / aa, 0.0f, 1.0f);
    }
}

/// A sphere's surface point nearest to the segment ab; t is where along ab.
inline RopeSurfacePoint SphereNearSegment(Vec3 center, float radius, Vec3 a, Vec3 b, float& t) {
    t = NearestOnSegment(a, b, center);
    return AroundPoint(center, radius, glm::mix(a, b, t));
}

/// A capsule's surface point nearest to the segment ab; `axis` goes from its centre to the
/// centre of one cap, and t is where along ab.
inline RopeSurfacePoint CapsuleNearSegment(Vec3 center, Vec3 axis, float radius, Vec3 a, Vec3 b,
                                           float& t) {
    float u;
    NearestBetweenSegments(a, b, center - axis, center + axis, t, u);
    return AroundPoint(center - axis + axis * (2.0f * u), radius, glm::mix(a, b, t));
}

/// The surface point nearest to the segment ab of a capsule standing straight along z, when
/// both ends of the segment lie level with its straight part: there the capsule is the circle
/// it cuts in every plane of constant z, and the test is one in the plane.
inline RopeSurfacePoint UprightNearSegment(Vec2 center, float radius, Vec3 a, Vec3 b) {
    const Vec2 a2{a.x, a.y}, ab{b.x - a.x, b.y - a.y};
    const float length2 = glm::dot(ab, ab);
    const float t =
        length2 > kTiny ? glm::clamp(glm::dot(center - a2, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = a2 + ab * t - center;
    const float length = std::sqrt(glm::dot(d, d));
    const Vec2 normal =
        length > 1e-7f ? d * (1.0f / length) : Vec2(kFallbackNormal.x, kFallbackNormal.y);
    const Vec2 surface = center + normal * radius;
    return {
        {surface.x, surface.y, a.z + (b.z - a.z) * t}, {normal.x, normal.y, 0.0f}, length - radius};
}

/// The capsule's `axis` as CapsuleNearSegment takes it.
inline Vec3 CapsuleAxis(const RopeCollider& capsule) {
    return capsule.rotation * Vec3(0.0f, capsule.halfHeight, 0.0f);
}

}  // namespace rr::detail
