#pragma once
#include "engine/math/Math.h"

namespace rr {

/// A half-line in world space: the camera makes them through screen points, physics casts them.
struct Ray {
    Vec3 origin{0.0f};
    /// Unit length.
    Vec3 direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` units along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rr
