/*
 * Reuses the cached tube until the rope's move mark or a tube setting differs from the last build.
 */
#include "engine/render/RopeRenderer.h"

#include "engine/rope/SimulatedRope.h"

namespace rr {

const RopeTubeMesh& RopeRenderer::Mesh() const {
    const auto* rope = GetComponent<SimulatedRope>();
    if (!rope)
        return _mesh;
    const std::uint64_t mark = rope->Sim().MoveMark();
    // A setting added to RopeTube needs comparing here too, or changing it alone keeps the old
    // mesh.
    if (mark != _builtMark || tube.radius != _builtTube.radius || tube.sides != _builtTube.sides ||
        tube.uvScale != _builtTube.uvScale) {
        _builtMark = mark;
        _builtTube = tube;
        tube.Build(rope->Positions(), _mesh);
    }
    return _mesh;
}

}  // namespace rr
