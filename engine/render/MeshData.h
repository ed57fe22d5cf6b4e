#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// One corner of a triangle: where it is, which way the surface faces there, and its texture
/// coordinate.
struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Vec2 uv{0.0f};
};

/// Triangles ready for the GPU, counter-clockwise seen from outside the surface.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    /// Appends another mesh, moved by `offset`.
    void Append(const MeshData& other, Vec3 offset = Vec3(0.0f));
};

}  // namespace rr
