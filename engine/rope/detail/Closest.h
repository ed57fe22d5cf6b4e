#pragma once
// Closest-point maths that RopeCollider and the rope's step share: the rope step meets a pin
// standing straight out of the board as a circle, inline in its own loops.
#include <cmath>

#include "engine/rope/RopeCollider.h"

namespace rr::detail {

// Any direction will do for a point exactly on a centre; y keeps it in the board's plane.
inline constexpr Vec3 kFallbackNormal{0.0f, 1.0f, 0.0f};
inline constexpr float kTiny = 1e-12f;

/// A capsule's axis, from its centre to the centre of one cap.
inline Vec3 CapsuleAxis(const RopeCollider& capsule) {
    return capsule.rotation * Vec3(0.0f, capsule.halfHeight, 0.0f);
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

}  // namespace rr::detail
