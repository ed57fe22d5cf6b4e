#pragma once
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

namespace rr::game {

/// Where a ray from the main camera through the pointer meets a collider of `layerMask`,
/// within `maxDistance`: the point that a dragged item or the anchor follows. The pointer is the
/// one that pressed the object held, from press to release (else the primary pointer). Nothing
/// while it is over the UI, when there is no pointer or main camera, or nothing is hit.
std::optional<Vec3> PointerHit(float maxDistance, LayerMask layerMask);

}  // namespace rr::game
