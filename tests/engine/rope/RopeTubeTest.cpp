/*
 * Builds tube meshes from short point lists with RopeTube::Build and checks the positions,
 * normals, texture coordinates and triangles written into the caller's mesh. Vertices are read as
 * one ring after another, so vertex v belongs to point v / ring. The second test passes one mesh
 * through two inputs too small for a tube and then a valid one.
 */
#include "engine/rope/RopeTube.h"

#include <gtest/gtest.h>

#include <vector>

namespace rr {
namespace {

TEST(RopeTube, WrapsEveryPointInARingFacingOutwards) {
    // An L in the board's plane with a repeated point, as a squeezed rope can give.
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}};
    const RopeTube tube{.radius = 0.1f, .sides = 6, .uvScale = {1.0f, 3.0f}};
    RopeTubeMesh mesh;
    tube.Build(points, mesh);

    // Six sides take seven vertices, because the seam has one at u 0 and another at u 1. Each of
    // the four spans has 6 sides of 2 triangles, 36 indices, so 144 in all.
    const std::size_t ring = 7;
    ASSERT_EQ(mesh.positions.size(), points.size() * ring);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size(), (points.size() - 1) * 6 * 6);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const Vec3 center = points[v / ring];
        EXPECT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(mesh.positions[v], center + mesh.normals[v] * 0.1f), 0.0f, 1e-5f);
    }
    // Along the straight run up the y axis, the rings stand across it.
    for (std::size_t v = 3 * ring; v < 5 * ring; ++v) {
        EXPECT_NEAR(mesh.normals[v].y, 0.0f, 1e-5f);
    }
    EXPECT_EQ(mesh.uvs.front(), Vec2(0.0f, 0.0f));
    EXPECT_NEAR(mesh.uvs.back().x, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh.uvs.back().y, 3.0f, 1e-5f);
    // The repeated point adds no length, so the path measures 3. The second ring lies at 1 of 3,
    // and 1/3 of 3 repeats is 1.
    EXPECT_NEAR(mesh.uvs[ring].y, 1.0f, 1e-5f) << "a third of the length, a third of the repeats";

    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        if (mesh.indices[i] / ring == 1) {
            continue;  // between the two rings of the repeated point, which share a centre
        }
        const Vec3 face = glm::cross(b - a, c - a);
        const Vec3 outward = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                             mesh.normals[mesh.indices[i + 2]];
        // A positive product means the corners run counter-clockwise seen from outside.
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3;
    }
}

TEST(RopeTube, NeedsTwoPointsAndThreeSides) {
    RopeTubeMesh mesh;
    const std::vector<Vec3> one = {{0, 0, 0}}, two = {{0, 0, 0}, {1, 0, 0}};
    RopeTube{}.Build(one, mesh);
    EXPECT_TRUE(mesh.positions.empty());
    RopeTube{.sides = 2}.Build(two, mesh);
    EXPECT_TRUE(mesh.indices.empty());
    RopeTube{}.Build(two, mesh);
    EXPECT_FALSE(mesh.indices.empty());
}

}  // namespace
}  // namespace rr
