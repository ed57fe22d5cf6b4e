#pragma once
#include "engine/physics/Collider.h"

namespace rr {

/// A ball around the centre.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    /// In local units; the world radius follows the object's largest scale.
    float radius = 0.5f;

    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    Vec3 Support(Vec3 towards) const override;
    Bounds WorldBounds() const override;
    std::optional<SimpleShape> Simple() const override;

    float WorldRadius() const;
};

}  // namespace rr
