#pragma once
#include "engine/physics/Collider.h"

namespace rr {

/// A box around the centre, aligned with the object's local axes.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    /// Edge lengths in local units.
    Vec3 size{1.0f};

    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    Vec3 Support(Vec3 towards) const override;
    Bounds WorldBounds() const override;
    /// A box when its object stands square with the world (no rotation).
    std::optional<SimpleShape> Simple() const override;

    /// Half the edge lengths in world units, along the box's own axes.
    Vec3 WorldHalfExtents() const;
};

}  // namespace rr
