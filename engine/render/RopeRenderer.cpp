/*
 * Rebuilds the rope's tube mesh on the first request in a frame; later requests, or a missing
 * SimulatedRope, get the mesh as it stands.
 */
#include "engine/render/RopeRenderer.h"

#include "engine/app/Engine.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/time/Time.h"

namespace rr {

const RopeTubeMesh& RopeRenderer::Mesh() const {
    const long frame = Engine::Current().time().FrameCount();
    if (frame != _builtFrame) {
        _builtFrame = frame;
        if (const auto* rope = GetComponent<SimulatedRope>())
            tube.Build(rope->Positions(), _mesh);
    }
    return _mesh;
}

}  // namespace rr
