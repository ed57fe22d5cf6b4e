/*
 * Builds triangle meshes on the CPU as lists of vertices and indices. Boxes go through RoundedBox,
 * which bends six face grids round the edges; the round solids describe a profile and let Lathe
 * turn it about y; the flat shapes write their points in the xy plane. Apart from RoundedRect's
 * fan, triangles come from AddCell, so the corner order handed to it decides which way a surface
 * faces. Cylinder joins separately turned surfaces with Append.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace rr {

// Indices count from the start of their own vertex list, so those of `other` are shifted by the
// vertices already here: after 50 vertices its index 3 becomes 53. Only positions move, as a shift
// leaves normals and uvs as they are. `other` must be a different mesh, because it is read while
// this one grows.
void MeshData::Append(const MeshData& other, Vec3 offset) {
    // Taken before the first push, or the shift would count the new vertices too.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (Vertex v : other.vertices) {
        v.position += offset;
        vertices.push_back(v);
    }
    for (const std::uint32_t index : other.indices)
        indices.push_back(base + index);
}

namespace Shapes {
namespace {

// Two triangles over a grid cell whose corners are a, b (along the first axis), c (along the
// second) and d (along both); the first axis crossed with the second points out of the surface.
void AddCell(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The triangles share the edge from b to c and turn the same way, so culling treats both
    // halves of a cell alike.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
}

// Grid positions along one side of a rounded box: the flat middle in one step, each rounded
// end in `segments` steps spaced evenly in angle, so the curve gets the vertices.
std::vector<float> Ticks(float half, float radius, int segments) {
    // With half 0.5, radius 0.1 and 2 segments the ticks are -0.5, -0.471, -0.4, 0.4, 0.471 and
    // 0.5: dense in the roundings, one wide step between them.
    std::vector<float> ticks;
    if (radius <= 0.0f || segments <= 0)
        return {-half, half};
    for (int k = 0; k <= segments; ++k) {
        const float angle = glm::half_pi<float>() * static_cast<float>(k) / segments;
        ticks.push_back(-half + radius - radius * std::cos(angle));
    }
    for (int k = segments; k >= 0; --k) {
        const float angle = glm::half_pi<float>() * static_cast<float>(k) / segments;
        ticks.push_back(half - radius + radius * std::cos(angle));
    }
    return ticks;
}

}  // namespace

MeshData Box(Vec3 size) {
    // Without a radius each face has two ticks a side and four vertices of its own, so edges stay
    // sharp: 24 vertices and 36 indices.
    return RoundedBox(size, 0.0f, 0);
}

MeshData RoundedBox(Vec3 size, float radius, int segments) {
    const Vec3 half = size * 0.5f;
    // A radius above half the shortest side would turn the inner box inside out; for a size of (2,
    // 1, 1), 0.8 is cut to 0.5.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // Each face as (normal axis, first axis, second axis), first x second = outward normal.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    MeshData mesh;
    // The box left when the radius is taken off each side; the rounded surface lies exactly
    // `radius` away from it.
    const Vec3 inner = half - Vec3(radius);
    for (const Face& face : faces) {
        const float halfU = glm::dot(glm::abs(face.u), half);
        const float halfV = glm::dot(glm::abs(face.v), half);
        const std::vector<float> us = Ticks(halfU, radius, segments);
        const std::vector<float> vs = Ticks(halfV, radius, segments);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const float t : vs) {
            for (const float s : us) {
                // A point of the sharp box. The absolute value keeps the half size positive, so
                // the sign of the normal alone picks the side.
                const Vec3 p = face.n * glm::dot(glm::abs(face.n), half) + face.u * s + face.v * t;
                // The nearest point of the inner box gives the direction to push out in. With half
                // 0.5 and radius 0.1, the corner (0.5, 0.5, 0.5) has its core at 0.4 on each axis
                // and ends at about 0.458; in the flat middle the point stays where it was.
                const Vec3 core = glm::clamp(p, -inner, inner);
                const Vec3 out = p - core;
                const float length = glm::length(out);
                // With radius 0 the point is its own core and has no direction, so the face's
                // normal stands in.
                const Vec3 normal = length > 1e-6f ? out / length : face.n;
                mesh.vertices.push_back({core + normal * radius,
                                         normal,
                                         {(s + halfU) / (2 * halfU), (t + halfV) / (2 * halfV)}});
            }
        }
        const auto row = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                // Vertices were pushed row by row along u, so the neighbour along v is a whole row
                // further on.
                const std::uint32_t a = base + j * row + i;
                AddCell(mesh, a, a + 1, a + row, a + row + 1);
            }
        }
    }
    return mesh;
}

// Turns the profile into a grid of one row per profile point and `sides` + 1 columns. Fewer than
// two points or three sides give an empty mesh.
MeshData Lathe(std::span<const Vec2> profile, int sides) {
    MeshData mesh;
    const auto count = static_cast<int>(profile.size());
    if (count < 2 || sides < 3)
        return mesh;
    for (int i = 0; i < count; ++i) {
        // The slope at a point runs between its two neighbours, or to the only one at an end.
        // Turned a quarter, it points outwards: a side going straight up, (0, 1), gives (1, 0).
        const Vec2 tangent = profile[std::min(i + 1, count - 1)] - profile[std::max(i - 1, 0)];
        Vec2 normal = glm::length(tangent) > 0.0f ? glm::normalize(Vec2(tangent.y, -tangent.x))
                                                  : Vec2(1.0f, 0.0f);
        // A closed end faces straight down or up.
        if (profile[i].x <= 0.0f && (i == 0 || i == count - 1))
            normal = Vec2(0.0f, i == 0 ? -1.0f : 1.0f);
        const float v = static_cast<float>(i) / static_cast<float>(count - 1);
        // The last column repeats the first one's positions with u = 1, so the texture does not
        // run backwards across the seam.
        for (int j = 0; j <= sides; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(sides);
            const float angle = glm::two_pi<float>() * u;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.vertices.push_back({{profile[i].x * c, profile[i].y, profile[i].x * s},
                                     {normal.x * c, normal.y, normal.x * s},
                                     {u, v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(count); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
            const std::uint32_t a = i * row + j;
            // Up the profile crossed with around the axis points outwards.
            AddCell(mesh, a, a + row, a + 1, a + row + 1);
        }
    }
    return mesh;
}

MeshData Sphere(float radius, int rings, int sides) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees, bottom to top, as Lathe expects.
        const float angle = glm::pi<float>() * (static_cast<float>(i) / rings - 0.5f);
        profile.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    // The cosine of a rounded right angle need not be exactly 0; pinning both radii closes the
    // poles.
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, sides);
}

MeshData Capsule(float radius, float height, int sides) {
    // `height` includes the caps: radius 0.5 and height 2 leave 0.5 on each side of the middle. A
    // height below the diameter gives a ball.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    const int cap = std::max(sides / 4, 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= cap; ++i) {
        const float angle = glm::half_pi<float>() * (static_cast<float>(i) / cap - 1.0f);
        profile.emplace_back(radius * std::cos(angle), -straight + radius * std::sin(angle));
    }
    // The equator occurs in both loops, at -straight and at +straight; the band between those two
    // points is the capsule's side.
    for (int i = 0; i <= cap; ++i) {
        const float angle = glm::half_pi<float>() * static_cast<float>(i) / cap;
        profile.emplace_back(radius * std::cos(angle), straight + radius * std::sin(angle));
    }
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, sides);
}

MeshData Cylinder(float radius, float height, int sides) {
    const float h = height * 0.5f;
    // The side and the two discs are turned separately, so the rims have one set of vertices for
    // each normal and stay sharp. The discs' point order matters: outwards faces down, inwards
    // faces up.
    const Vec2 side[] = {{radius, -h}, {radius, h}};
    const Vec2 bottom[] = {{0.0f, -h}, {radius, -h}};
    const Vec2 top[] = {{radius, h}, {0.0f, h}};
    MeshData mesh = Lathe(side, sides);
    mesh.Append(Lathe(bottom, sides));
    mesh.Append(Lathe(top, sides));
    return mesh;
}

MeshData Quad(Vec2 size) {
    const Vec2 h = size * 0.5f;
    const Vec3 n{0.0f, 0.0f, -1.0f};
    MeshData mesh;
    mesh.vertices = {{{-h.x, -h.y, 0}, n, {0, 0}},
                     {{h.x, -h.y, 0}, n, {1, 0}},
                     {{-h.x, h.y, 0}, n, {0, 1}},
                     {{h.x, h.y, 0}, n, {1, 1}}};
    // Up crossed with right points at the camera (-z).
    AddCell(mesh, 0, 2, 1, 3);
    return mesh;
}

// A fan around a centre vertex. `segments` must be at least 1, since the angle is divided by it.
MeshData RoundedRect(Vec2 size, float radius, int segments) {
    const Vec2 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec3 n{0.0f, 0.0f, -1.0f};
    MeshData mesh;
    mesh.vertices.push_back({Vec3(0.0f), n, {0.5f, 0.5f}});
    // Around the outline counter-clockwise, a quarter circle at each corner.
    const Vec2 corners[] = {{half.x - radius, half.y - radius},
                            {-half.x + radius, half.y - radius},
                            {-half.x + radius, -half.y + radius},
                            {half.x - radius, -half.y + radius}};
    // Each arc ends at the angle where the next one starts, so the step between two corners is a
    // straight side.
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= segments; ++k) {
            const float angle =
                glm::half_pi<float>() * (static_cast<float>(c) + static_cast<float>(k) / segments);
            const Vec2 p = corners[c] + radius * Vec2(std::cos(angle), std::sin(angle));
            mesh.vertices.push_back({{p, 0.0f}, n, p / size + 0.5f});
        }
    }
    // Outline points only; the centre is index 0, hence the 1 added below.
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    // The modulo closes the fan: with 28 outline points the last triangle joins points 28 and 1.
    for (std::uint32_t i = 0; i < count; ++i) {
        // From the centre, the next point crossed with this one's points at the camera.
        mesh.indices.insert(mesh.indices.end(), {0, 1 + (i + 1) % count, 1 + i});
    }
    return mesh;
}

MeshData Ring(float innerRadius, float outerRadius, int sides) {
    MeshData mesh;
    const Vec3 n{0.0f, 0.0f, -1.0f};
    for (int j = 0; j <= sides; ++j) {
        const float u = static_cast<float>(j) / sides;
        const float angle = glm::two_pi<float>() * u;
        const Vec3 dir{std::cos(angle), std::sin(angle), 0.0f};
        // Inner points get even indices and outer points odd ones, so step j starts at 2 * j. The
        // pair at u = 1 repeats the first for the texture's seam.
        mesh.vertices.push_back({dir * innerRadius, n, {u, 0.0f}});
        mesh.vertices.push_back({dir * outerRadius, n, {u, 1.0f}});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
        const std::uint32_t a = 2 * j;
        // Counter-clockwise crossed with outwards points at the camera.
        AddCell(mesh, a, a + 2, a + 1, a + 3);
    }
    return mesh;
}

}  // namespace Shapes

}  // namespace rr
