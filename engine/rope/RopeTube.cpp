#include "engine/rope/RopeTube.h"

#include <cmath>

namespace rr {

namespace {

// A unit vector across `tangent`, leaning towards `hint`; world z (into the board) when the
// hint is unusable.
Vec3 Across(Vec3 tangent, Vec3 hint) {
    Vec3 across = hint - tangent * glm::dot(hint, tangent);
    if (glm::dot(across, across) > 1e-8f) {
        return glm::normalize(across);
    }
    const Vec3 axis = std::abs(tangent.z) < 0.9f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(axis - tangent * glm::dot(axis, tangent));
}

}  // namespace

void RopeTube::Build(std::span<const Vec3> points, RopeTubeMesh& mesh) const {
    const int count = static_cast<int>(points.size());
    if (count < 2 || sides < 3) {
        mesh.positions.clear();
        mesh.normals.clear();
        mesh.uvs.clear();
        mesh.indices.clear();
        return;
    }

    float total = 0.0f;
    for (int i = 1; i < count; ++i) {
        total += glm::distance(points[i - 1], points[i]);
    }
    const int ring = sides + 1;  // the seam vertex is doubled so u can wrap from 1 back to 0
    std::vector<Vec2> circle(ring);
    for (int j = 0; j < ring; ++j) {
        const float angle = 6.2831853f * static_cast<float>(j) / static_cast<float>(sides);
        circle[j] = {std::cos(angle), std::sin(angle)};
    }
    const auto vertices = static_cast<std::size_t>(count) * static_cast<std::size_t>(ring);
    mesh.positions.resize(vertices);
    mesh.normals.resize(vertices);
    mesh.uvs.resize(vertices);

    Vec3 tangent{1.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 1.0f};
    float along = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            along += glm::distance(points[i - 1], points[i]);
        }
        const Vec3 chord = points[std::min(i + 1, count - 1)] - points[std::max(i - 1, 0)];
        if (glm::dot(chord, chord) > 1e-12f) {
            tangent = glm::normalize(chord);
        }
        normal = Across(tangent, normal);
        const Vec3 binormal = glm::cross(tangent, normal);
        const float v = total > 0.0f ? along / total * uvScale.y : 0.0f;
        const auto first = static_cast<std::size_t>(i) * static_cast<std::size_t>(ring);
        for (int j = 0; j < ring; ++j) {
            const Vec3 out = normal * circle[j].x + binormal * circle[j].y;
            mesh.positions[first + j] = points[i] + out * radius;
            mesh.normals[first + j] = out;
            mesh.uvs[first + j] = {static_cast<float>(j) / static_cast<float>(sides) * uvScale.x,
                                   v};
        }
    }

    // The triangles depend on the number of rings and sides alone, so they are kept while
    // both stay (a ring's size is the third index of the first triangle).
    const auto indexCount = static_cast<std::size_t>(count - 1) * sides * 6;
    if (mesh.indices.size() == indexCount && mesh.indices[2] == static_cast<std::uint32_t>(ring))
        return;
    mesh.indices.clear();
    mesh.indices.reserve(indexCount);
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < sides; ++j) {
            const auto a = static_cast<std::uint32_t>(i * ring + j);
            const auto b = a + static_cast<std::uint32_t>(ring);
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

}  // namespace rr
