#pragma once
#include "engine/physics/Collider.h"

namespace rr {

/// A cylinder with a half ball at each end, its length along one local axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    enum class Axis { X, Y, Z };

    /// In local units, scaled by the larger of the two scales across the capsule.
    float radius = 0.5f;
    /// End to end, caps included, in local units along `direction`.
    float height = 2.0f;
    /// The local axis the capsule's length lies along.
    Axis direction = Axis::Y;

    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    Vec3 Support(Vec3 towards) const override;
    Bounds WorldBounds() const override;

    float WorldRadius() const;
    /// Half the distance between the centres of the two caps, in world units.
    float WorldHalfHeight() const;
    /// The unit world direction of the capsule's length.
    Vec3 WorldAxis() const;

private:
    /// The centres of the two caps in world space.
    void WorldSegment(Vec3& a, Vec3& b) const;
};

}  // namespace rr
