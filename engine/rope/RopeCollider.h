#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace rr {

/// The solid shapes a rope collides with.
enum class RopeShape { Sphere, Box, Capsule };

/// The point of a collider's surface nearest to a query point.
struct RopeSurfacePoint {
    Vec3 point{0.0f};       ///< on the surface
    Vec3 normal{0.0f};      ///< unit, pointing out of the collider
    float distance = 0.0f;  ///< signed: negative when the query point is inside
};

/// One solid collider as the rope sees it during a step: a shape placed in the world.
struct RopeCollider {
    RopeShape shape = RopeShape::Sphere;
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    float radius = 0.5f;      ///< sphere and capsule
    float halfHeight = 0.5f;  ///< capsule: half the distance between its two cap centres
    Vec3 halfExtents{0.5f};   ///< box
    std::uint32_t id = 0;     ///< the caller's own handle, returned with contacts

    /// A sphere around a centre.
    static RopeCollider Sphere(Vec3 center, float radius, std::uint32_t id = 0);
    /// A box with half extents along its local axes.
    static RopeCollider Box(Vec3 center, Quat rotation, Vec3 halfExtents, std::uint32_t id = 0);
    /// A capsule whose axis is its local y; a pin standing out of the board turns it onto z.
    static RopeCollider Capsule(Vec3 center, Quat rotation, float radius, float halfHeight,
                                std::uint32_t id = 0);

    /// The surface point nearest to `p`, with the outward normal and the signed distance.
    RopeSurfacePoint Closest(Vec3 p) const;
    /// The surface point nearest to the segment ab; `t` is where the segment comes closest
    /// (0 at a, 1 at b), and the distance is measured from that point of the segment.
    RopeSurfacePoint Closest(Vec3 a, Vec3 b, float& t) const;
    /// Corners of the world-space box that holds the shape.
    void Bounds(Vec3& lower, Vec3& upper) const;

    bool operator==(const RopeCollider&) const = default;
};

}  // namespace rr
