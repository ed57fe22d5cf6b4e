/*
 * Answers nearest-surface queries from points and segments to spheres, capsules and boxes, and
 * gives their world bounds. A segment query first finds the fraction t where the segment comes
 * closest, then measures from that one point to the surface. Spheres and capsules both reduce to a
 * distance from a centre point, the capsule's being the nearest point of its core segment. Boxes
 * are solved in their own frame and turned back to the world. The functions keep no state beyond
 * the collider's own fields.
 */
#include "engine/rope/RopeCollider.h"

#include <cmath>

#include "engine/rope/detail/Closest.h"

namespace rr {

namespace {

using detail::kFallbackNormal;
using detail::kTiny;

// The distance is signed: with radius 2, a point 5 from the centre gives 3 and one 0.5 away gives
// -1.5. At the centre no direction exists, so the fallback normal stands in and nothing is divided
// by zero. A radius of 0 measures to the centre itself, which AroundBox relies on.
RopeSurfacePoint AroundPoint(Vec3 center, float radius, Vec3 p) {
    const Vec3 d = p - center;
    const float length = std::sqrt(glm::dot(d, d));
    const Vec3 normal = length > 1e-7f ? d * (1.0f / length) : kFallbackNormal;
    return {center + normal * radius, normal, length - radius};
}

// Where along ab (0..1) the segment comes closest to the point c.
float NearestOnSegment(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A segment shrunk to a point answers 0, which is a, instead of dividing by zero. Clamping
    // makes an end the answer when c lies beyond it.
    return length2 > kTiny ? glm::clamp(glm::dot(c - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
}

// The closest pair of points of segments ab and cd, as fractions s along ab and u along cd.
void NearestBetweenSegments(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float& s, float& u) {
    const Vec3 d1 = b - a, d2 = d - c, r = a - c;
    const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
    // With ab shrunk to a point, any s would do; only u matters, found by projecting a onto cd.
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
    // This nears zero as the segments become parallel. Any s may then start the search, so 0 is
    // taken and u follows from it.
    const float denominator = aa * ee - bb * bb;
    s = denominator > kTiny ? glm::clamp((bb * f - cc * ee) / denominator, 0.0f, 1.0f) : 0.0f;
    u = (bb * s + f) / ee;
    // The best u for this s may fall outside cd. It is then held at c or d, and s is found again
    // by projecting that end onto ab: -cc / aa for c, (bb - cc) / aa for d.
    if (u < 0.0f) {
        u = 0.0f;
        s = glm::clamp(-cc / aa, 0.0f, 1.0f);
    } else if (u > 1.0f) {
        u = 1.0f;
        s = glm::clamp((bb - cc) / aa, 0.0f, 1.0f);
    }
}

// Box in its own frame: nearest surface point to a local point, leaving by the nearest face
// from inside.
RopeSurfacePoint AroundBox(Vec3 halfExtents, Vec3 local) {
    // Clamping moves only a point outside the box. One exactly on a face stays put and goes on to
    // the face search below, which gives it that face's normal rather than the fallback.
    const Vec3 clamped = glm::clamp(local, -halfExtents, halfExtents);
    if (clamped != local) {
        return AroundPoint(clamped, 0.0f, local);
    }
    // The shallowest axis wins, and a tie keeps the earlier one. With half extents of 1, the point
    // (0.2, -0.9, 0) has depths 0.8, 0.1 and 1, so it leaves through the -y face at distance -0.1.
    int axis = 0;
    float depth = halfExtents.x - std::abs(local.x);
    for (int i = 1; i < 3; ++i) {
        const float d = halfExtents[i] - std::abs(local[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    Vec3 normal{0.0f};
    normal[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    Vec3 surface = local;
    surface[axis] = normal[axis] * halfExtents[axis];
    return {surface, normal, -depth};
}

}  // namespace

// Fields a shape does not use keep their defaults, here and in the other two makers. The defaulted
// == compares them too, so equal arguments give equal colliders.
RopeCollider RopeCollider::Sphere(Vec3 center, float radius, std::uint32_t id) {
    RopeCollider c;
    c.shape = RopeShape::Sphere;
    c.position = center;
    c.radius = radius;
    c.id = id;
    return c;
}

RopeCollider RopeCollider::Box(Vec3 center, Quat rotation, Vec3 halfExtents, std::uint32_t id) {
    RopeCollider c;
    c.shape = RopeShape::Box;
    c.position = center;
    c.rotation = rotation;
    c.halfExtents = halfExtents;
    c.id = id;
    return c;
}

RopeCollider RopeCollider::Capsule(Vec3 center, Quat rotation, float radius, float halfHeight,
                                   std::uint32_t id) {
    RopeCollider c;
    c.shape = RopeShape::Capsule;
    c.position = center;
    c.rotation = rotation;
    c.radius = radius;
    c.halfHeight = halfHeight;
    c.id = id;
    return c;
}

RopeSurfacePoint RopeCollider::Closest(Vec3 p) const {
    // A segment with both ends at p: every fraction is the same point, so t is dropped.
    float t;
    return Closest(p, p, t);
}

RopeSurfacePoint RopeCollider::Closest(Vec3 a, Vec3 b, float& t) const {
    switch (shape) {
        case RopeShape::Sphere:
            t = NearestOnSegment(a, b, position);
            return AroundPoint(position, radius, glm::mix(a, b, t));
        case RopeShape::Capsule: {
            // The axis reaches from the centre to one cap centre, so the core segment is twice as
            // long; u = 0.5 below lands on the centre.
            const Vec3 axis = detail::CapsuleAxis(*this);
            float u;
            NearestBetweenSegments(a, b, position - axis, position + axis, t, u);
            return AroundPoint(position - axis + axis * (2.0f * u), radius, glm::mix(a, b, t));
        }
        case RopeShape::Box: {
            // The conjugate undoes the rotation only for a unit quaternion.
            const Quat toLocal = glm::conjugate(rotation);
            const Vec3 la = toLocal * (a - position), lb = toLocal * (b - position);
            // Alternate between the segment and the box: each projection brings the pair
            // closer, and a few rounds settle it for the short segments of a rope.
            t = NearestOnSegment(la, lb, Vec3(0.0f));
            // Each round clamps the segment's current point to the box, then finds the segment's
            // nearest point to that. Once the point is inside the box, clamping leaves it alone
            // and t settles.
            for (int i = 0; i < 4; ++i) {
                t = NearestOnSegment(la, lb,
                                     glm::clamp(glm::mix(la, lb, t), -halfExtents, halfExtents));
            }
            const RopeSurfacePoint local = AroundBox(halfExtents, glm::mix(la, lb, t));
            // Turning and moving keep lengths, so the local distance holds in the world as it is.
            return {position + rotation * local.point, rotation * local.normal, local.distance};
        }
    }
    // Reached only by a shape value outside the enum; t is still set, and the result has a zero
    // normal.
    t = 0.0f;
    return {};
}

void RopeCollider::Bounds(Vec3& lower, Vec3& upper) const {
    // Right for a sphere as it stands; a capsule adds its axis to it, and a box replaces it,
    // ignoring the radius.
    Vec3 extent{radius};
    switch (shape) {
        case RopeShape::Sphere:
            break;
        case RopeShape::Capsule:
            extent += glm::abs(detail::CapsuleAxis(*this));
            break;
        case RopeShape::Box: {
            // The columns are the box's axes in the world, and their absolute parts add up to its
            // reach. Half extents (2, 1, 1) turned a quarter about z give (1, 2, 1).
            const glm::mat3 m = glm::mat3_cast(rotation);
            extent = glm::abs(m[0]) * halfExtents.x + glm::abs(m[1]) * halfExtents.y +
                     glm::abs(m[2]) * halfExtents.z;
            break;
        }
    }
    lower = position - extent;
    upper = position + extent;
}

}  // namespace rr
