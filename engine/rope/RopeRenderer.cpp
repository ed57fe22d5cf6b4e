/*
 * Rebuilds the tube from the rope's current positions; without a rope the mesh stays unchanged.
 */
#include "engine/rope/RopeRenderer.h"

#include "engine/rope/SimulatedRope.h"

namespace rr {

void RopeRenderer::OnFrame() {
    if (const auto* rope = GetComponent<SimulatedRope>())
        tube.Build(rope->Positions(), mesh_);
}

}  // namespace rr
