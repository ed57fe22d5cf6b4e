/*
 * Checks the generated meshes of the built-in shapes. One parameterised test runs over a list of
 * shapes and compares each triangle's winding with the outward direction and with its vertex
 * normals, then checks that the normals have unit length. A separate test measures the bounding
 * box of some shapes, since other code can rely on their sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Shapes.h"

namespace rr {
namespace {

struct ShapeCase {
    std::string name;
    // A function rather than a finished mesh, so the shape is built inside the test that checks
    // it.
    std::function<MeshData()> make;
    // Closed shapes face away from their centre; flat ones face the camera (-z).
    bool flat;
};

class ShapesTest : public ::testing::TestWithParam<ShapeCase> {};

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST_P(ShapesTest, EveryTriangleFacesOutwardsAndAgreesWithItsNormals) {
    const MeshData mesh = GetParam().make();
    ASSERT_FALSE(mesh.Empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int facing = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The checked at() turns an index beyond the vertices into a test failure instead of a
        // read out of bounds.
        const Vertex& a = mesh.vertices.at(mesh.indices[i]);
        const Vertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const Vertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        // Its direction follows from the winding and its length is twice the area, so a triangle
        // with almost no area has no direction worth testing.
        const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(cross) < 1e-7f)
            continue;  // a sliver at a pole
        // Serves as the outward direction of closed shapes, which works because they are built
        // around the origin.
        const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
        const Vec3 outwards = GetParam().flat ? Vec3(0, 0, -1) : centre;
        EXPECT_GT(glm::dot(cross, outwards), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(cross, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        ++facing;
    }
    // Without this, a mesh made only of slivers would skip every check above and pass.
    EXPECT_GT(facing, 0);
    for (const Vertex& v : mesh.vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapesTest,
    ::testing::Values(ShapeCase{"Box", [] { return Shapes::Box(); }, false},
                      ShapeCase{"RoundedBox",
                                [] {
                                    return Shapes::RoundedBox({1.0f, 0.8f, 0.4f}, 0.15f);
                                },
                                false},
                      ShapeCase{"Sphere", [] { return Shapes::Sphere(); }, false},
                      ShapeCase{"Capsule", [] { return Shapes::Capsule(); }, false},
                      ShapeCase{"Cylinder", [] { return Shapes::Cylinder(); }, false},
                      ShapeCase{"Quad", [] { return Shapes::Quad(); }, true},
                      ShapeCase{"Ring", [] { return Shapes::Ring(0.3f, 0.5f); }, true},
                      ShapeCase{"RoundedRect",
                                [] {
                                    return Shapes::RoundedRect({1.0f, 0.5f}, 0.1f);
                                },
                                true}),
    [](const auto& shape) { return shape.param.name; });

TEST(Shapes, KeepTheSizesOfTheBuiltInShapes) {
    const auto extent = [](const MeshData& mesh) {
        // The bounds start inverted, so the first vertex replaces both.
        Vec3 lo(1e9f);
        Vec3 hi(-1e9f);
        for (const Vertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return hi - lo;
    };
    const Vec3 box = extent(Shapes::RoundedBox({1.0f, 0.8f, 0.4f}, 0.15f));
    EXPECT_NEAR(box.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.y, 0.8f, 1e-5f);
    EXPECT_NEAR(box.z, 0.4f, 1e-5f);
    const Vec3 capsule = extent(Shapes::Capsule());
    EXPECT_NEAR(capsule.x, 1.0f, 1e-4f);
    // The full height with both end caps: a 2 unit capsule that is 1 unit wide.
    EXPECT_NEAR(capsule.y, 2.0f, 1e-4f);
    EXPECT_NEAR(extent(Shapes::Sphere()).y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace rr
