#pragma once
#include <optional>

#include "engine/physics/Collider.h"

namespace rr::detail {

/// Whether two convex colliders overlap, by the GJK test on their support points.
bool GjkOverlap(const Collider& a, const Collider& b);
/// Whether two colliders overlap: balls and world-aligned boxes by their short tests, any
/// other pair by GJK.
bool ShapesOverlap(const Collider& a, const Collider& b);
/// The same, with the colliders' Simple() shapes already worked out.
bool ShapesOverlap(const Collider& a, const std::optional<SimpleShape>& simpleA, const Collider& b,
                   const std::optional<SimpleShape>& simpleB);

}  // namespace rr::detail
