#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// Vertex and index data of a rope's tube; Build refills the same buffers every frame (the
/// triangles only when the number of points or sides has changed).
struct RopeTubeMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;  ///< triangles; (b - a) x (c - a) points out of the tube
};

/// The extruded tube drawn along a rope: a ring of vertices around every point, with the
/// ring's frame carried from point to point so that the tube does not twist.
struct RopeTube {
    float radius = 0.05f;
    int sides = 8;
    /// u runs 0..uvScale.x around the tube, v runs 0..uvScale.y along the whole rope.
    Vec2 uvScale{1.0f, 1.0f};

    /// Rebuilds `mesh` along `points`; fewer than two points or sides give an empty mesh.
    void Build(std::span<const Vec3> points, RopeTubeMesh& mesh) const;
};

}  // namespace rr
