#pragma once

namespace rr {
class Collider;
}

namespace rr::detail {

/// Whether two convex colliders overlap, by the GJK test on their support points.
bool GjkOverlap(const Collider& a, const Collider& b);
/// Whether two colliders overlap: balls and world-aligned boxes by their short tests, any
/// other pair by GJK.
bool ShapesOverlap(const Collider& a, const Collider& b);

}  // namespace rr::detail
