/*
 * Treats a capsule as a world-space segment between its cap centres, thickened by a radius. The
 * segment and radius are derived from the transform on each call, and the ray, support and bounds
 * queries are all built on them. When the segment shrinks to a point, the same code handles the
 * shape as a ball.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/physics/detail/Geometry.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

Vec3 UnitAxis(CapsuleCollider::Axis axis) {
    Vec3 v(0.0f);
    // Relies on the enumerators of Axis running 0, 1, 2 in component order.
    v[static_cast<int>(axis)] = 1.0f;
    return v;
}

}  // namespace

float CapsuleCollider::WorldRadius() const {
    const Vec3 s = glm::abs(transform().LossyScale());
    const int i = static_cast<int>(direction);
    // The two indices are the axes across the capsule: for Y (1) they are 2 and 0. Taking the
    // larger scale keeps the cross-section round under uneven scaling.
    return std::abs(radius) * std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
}

float CapsuleCollider::WorldHalfHeight() const {
    const Vec3 s = glm::abs(transform().LossyScale());
    const float length = std::abs(height) * s[static_cast<int>(direction)];
    // A capsule shorter than its width is a ball.
    return std::max(0.0f, length * 0.5f - WorldRadius());
}

Vec3 CapsuleCollider::WorldAxis() const {
    return transform().Rotation() * UnitAxis(direction);
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b) const {
    const Vec3 c = WorldCenter();
    const Vec3 half = WorldAxis() * WorldHalfHeight();
    a = c - half;
    b = c + half;
}

std::optional<float> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    Vec3 a, b;
    WorldSegment(a, b);
    const float r = WorldRadius();
    const Vec3 o = ray.origin;
    const Vec3 d = ray.direction;
    const Vec3 closest = detail::ClosestOnSegment(o, a, b);
    if (glm::dot(o - closest, o - closest) <= r * r)
        return std::nullopt;  // starts inside

    // The capsule is the union of its two caps and its body: the ray enters it where it enters
    // the first of them.
    std::optional<float> best = detail::RaySphere(o, d, a, r);
    if (auto t = detail::RaySphere(o, d, b, r); t && (!best || *t < *best))
        best = t;
    const float length = glm::length(b - a);
    // A ball has no body, and dividing by its zero length would spoil the axis.
    if (length > 0.0f) {
        const Vec3 u = (b - a) / length;
        const Vec3 oa = o - a;
        // Dropping the parts along the axis turns the infinite cylinder into a circle, leaving
        // qa*t^2 + 2*qb*t + qc = 0.
        const Vec3 dAcross = d - u * glm::dot(d, u);
        const Vec3 oAcross = oa - u * glm::dot(oa, u);
        const float qa = glm::dot(dAcross, dAcross);
        const float qb = glm::dot(oAcross, dAcross);
        const float qc = glm::dot(oAcross, oAcross) - r * r;
        const float discriminant = qb * qb - qa * qc;
        // A ray almost parallel to the axis has qa near zero and can enter only through a cap, so
        // the body is skipped.
        if (qa > 1e-12f && discriminant >= 0.0f) {
            // The smaller root is where the ray enters; the larger is where it leaves.
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float along = glm::dot(oa + d * t, u);
            // Hits beyond either end of the segment belong to the infinite cylinder, not to the
            // body.
            if (t >= 0.0f && along >= 0.0f && along <= length && (!best || t < *best))
                best = t;
        }
    }
    if (best && *best <= maxDistance)
        return best;
    return std::nullopt;
}

Vec3 CapsuleCollider::Support(Vec3 towards) const {
    Vec3 a, b;
    WorldSegment(a, b);
    // The farthest point lies on the cap whose centre is farther along `towards`; on a tie both
    // serve equally.
    const Vec3 end = glm::dot(b - a, towards) > 0.0f ? b : a;
    return end + detail::SafeNormalize(towards) * WorldRadius();
}

Bounds CapsuleCollider::WorldBounds() const {
    Vec3 a, b;
    WorldSegment(a, b);
    const Vec3 r(WorldRadius());
    // A ball of radius r around each end covers the whole capsule, so padding the segment's box by
    // r is exact.
    return {glm::min(a, b) - r, glm::max(a, b) + r};
}

}  // namespace rr
