#pragma once
#include <cmath>
#include <optional>

#include "engine/math/Math.h"

// Shape maths shared by the colliders; not part of the physics surface.
namespace rr::detail {

/// Where a ray (unit direction) enters a ball; none when it misses or starts inside.
inline std::optional<float> RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    const Vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f || b > 0.0f)
        return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return std::nullopt;
    return -b - std::sqrt(discriminant);
}

/// The point of segment ab nearest to p.
inline Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 0.0f)
        return a;
    return a + ab * glm::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

/// A unit vector along v, or zero for a vector too short to have a direction.
inline Vec3 SafeNormalize(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vec3(0.0f);
}

/// The largest of the three components.
inline float MaxComponent(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

}  // namespace rr::detail
