/*
 * Answers ray, support and bounds queries for a ball, all from one world centre and radius.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/detail/Geometry.h"
#include "engine/scene/Transform.h"

namespace rr {

// Absolute values keep the radius positive under mirrored scales: radius 0.5 with scale (1, -3, 2)
// gives 1.5.
float SphereCollider::WorldRadius() const {
    return std::abs(radius) * detail::MaxComponent(glm::abs(transform().LossyScale()));
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    // RaySphere needs a unit direction, so the caller must normalize the ray first.
    auto t = detail::RaySphere(ray.origin, ray.direction, WorldCenter(), WorldRadius());
    if (t && *t <= maxDistance)
        return t;
    return std::nullopt;
}

Vec3 SphereCollider::Support(Vec3 towards) const {
    // A zero direction gives the centre itself.
    return WorldCenter() + detail::SafeNormalize(towards) * WorldRadius();
}

Bounds SphereCollider::WorldBounds() const {
    const Vec3 c = WorldCenter();
    const Vec3 r(WorldRadius());
    return {c - r, c + r};
}

std::optional<SimpleShape> SphereCollider::Simple() const {
    return SimpleShape{SimpleShape::Kind::Ball, WorldCenter(), Vec3(WorldRadius())};
}

}  // namespace rr
