/*
 * Answers ray, support and bounds queries for a box that may be rotated and scaled. The queries
 * work from the world centre and world half extents, so scale is settled first and only rotation
 * is left to handle. The class keeps no derived values, so each call follows the current
 * transform.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"

namespace rr {

Vec3 BoxCollider::WorldHalfExtents() const {
    // The absolute value keeps the extents non-negative under a mirrored scale: size (1, 2, 3)
    // with scale (2, -1, 1) gives (1, 1, 1.5).
    return glm::abs(size * transform().LossyScale()) * 0.5f;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // Slabs in the box's own frame.
    const Quat toLocal = glm::conjugate(transform().Rotation());
    const Vec3 o = toLocal * (ray.origin - WorldCenter());
    // Rotation keeps lengths, so distances found in this frame are world distances.
    const Vec3 d = toLocal * ray.direction;
    const Vec3 h = WorldHalfExtents();
    if (glm::all(glm::lessThanEqual(glm::abs(o), h)))
        return std::nullopt;  // starts inside
    // Starting at 0 rejects a box behind the ray, whose `leave` is negative.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero; it can only hit if it
        // already runs between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i])
                return std::nullopt;
            continue;
        }
        // With half extent 1, origin -5 and direction +1, the faces are met at 4 and 6.
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return std::nullopt;
    }
    if (enter > maxDistance)
        return std::nullopt;
    return enter;
}

Vec3 BoxCollider::Support(Vec3 towards) const {
    const Quat rotation = transform().Rotation();
    const Vec3 local = glm::conjugate(rotation) * towards;
    const Vec3 h = WorldHalfExtents();
    const Vec3 corner(local.x < 0.0f ? -h.x : h.x, local.y < 0.0f ? -h.y : h.y,
                      local.z < 0.0f ? -h.z : h.z);
    return WorldCenter() + rotation * corner;
}

Bounds BoxCollider::WorldBounds() const {
    const glm::mat3 axes = glm::mat3_cast(transform().Rotation());
    const Vec3 h = WorldHalfExtents();
    // Each rotated axis adds its share to every world axis: half extents of 1 turned 45 degrees
    // about z reach about 1.414 in x and y.
    const Vec3 reach = glm::abs(axes[0]) * h.x + glm::abs(axes[1]) * h.y + glm::abs(axes[2]) * h.z;
    const Vec3 c = WorldCenter();
    return {c - reach, c + reach};
}

std::optional<SimpleShape> BoxCollider::Simple() const {
    const Quat rotation = transform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // admits turns of up to about 0.16 degrees.
    if (std::abs(rotation.w) < 1.0f - 1e-6f)
        return std::nullopt;
    return SimpleShape{SimpleShape::Kind::Box, WorldCenter(), WorldHalfExtents()};
}

}  // namespace rr
