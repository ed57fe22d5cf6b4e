#pragma once
#include <cstdint>
#include <optional>

#include "engine/camera/Ray.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    /// Whether the two boxes share a point.
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) &&
               glm::all(glm::lessThanEqual(other.min, max));
    }
};

/// A ball, or a box whose edges lie along the world's axes: two of them overlap by a short test.
struct SimpleShape {
    enum class Kind { Ball, Box };
    Kind kind = Kind::Box;
    Vec3 centre{0.0f};
    /// The box's half edges; the radius on every axis for a ball.
    Vec3 half{0.0f};
};

/// The kinds of collider there are.
enum class ColliderShape { Sphere, Box, Capsule };

/// A shape on a scene object, placed by the object's transform (scale included). A solid
/// collider stops rays and the rope; a trigger also reports the colliders that enter it
/// (OnContactEnter). Both kinds are hit by rays unless a query leaves triggers out.
class Collider : public Component {
public:
    /// Whether this is a trigger volume; may be switched at any time.
    bool isTrigger = false;
    /// The shape's centre in the object's local space.
    Vec3 center{0.0f};
    /// A press whose ray meets several colliders goes to the one of the highest priority, the
    /// nearest of those: something small that must stay within reach of the finger (a handle)
    /// wins over what stands in front of it.
    int pressPriority = 0;

    /// Joins the physics of the running engine.
    void OnCreate() override;

    /// The distance along a ray (unit direction) at which it enters the shape, if it does within
    /// `maxDistance`. A ray that starts inside the shape does not hit it.
    virtual std::optional<float> Raycast(const Ray& ray, float maxDistance) const = 0;
    /// The shape's farthest world point in a direction (of any length).
    virtual Vec3 Support(Vec3 towards) const = 0;
    /// The world box around the shape.
    virtual Bounds WorldBounds() const = 0;
    /// The shape as a ball or a world-aligned box, when it is one now; none for other shapes.
    virtual std::optional<SimpleShape> Simple() const { return std::nullopt; }

    /// The shape's centre in world space.
    Vec3 WorldCenter() const;
    /// Which kind it is: code that needs the exact shape switches on this instead of casting.
    ColliderShape Shape() const { return _shape; }

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}

private:
    friend class Physics;
    /// Order of joining the physics; names the collider in contact pairs.
    std::uint64_t _serial = 0;
    ColliderShape _shape;
};

}  // namespace rr
