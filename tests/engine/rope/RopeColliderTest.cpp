/*
 * Checks the rope colliders' geometry without running a rope. One parameterised test asks spheres,
 * capsules and boxes for the surface point closest to a query and compares distance and normal
 * with values worked out by hand. A second test compares each shape's bounding box with a known
 * lower corner and derives the upper one by symmetry.
 */
#include "engine/rope/RopeCollider.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

// One query with its expected answer. The distance is negative inside the shape, and the normal
// has unit length and points outwards even then. The name becomes the test's suffix, so it must be
// unique and made of letters, digits or underscores.
struct ClosestCase {
    const char* name;
    RopeCollider collider;
    Vec3 query;
    float distance;
    Vec3 normal;
};

const Quat kPinRotation = EulerDegrees({90.0f, 0.0f, 0.0f});  // capsule axis onto world z

class RopeColliderClosest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(RopeColliderClosest, GivesSignedDistanceNormalAndSurfacePoint) {
    const ClosestCase& c = GetParam();
    const RopeSurfacePoint hit = c.collider.Closest(c.query);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-5f);
    // The query point sits at the signed distance along the normal from the surface point.
    EXPECT_NEAR(glm::distance(hit.point + hit.normal * hit.distance, c.query), 0.0f, 1e-5f);
}

// The distances by hand: SphereOutside is 3 - 1 - 0.5 = 1.5. A capsule's last argument is half its
// straight part, so PinCap is 2 - 1 - 0.2 = 0.8. BoxInsideNearestFace lies 0.1 from the x face and
// 0.4 from the y face, so x wins. The box turned by 45 degrees points a edge upwards at 0.5 *
// sqrt(2) = 0.7071.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RopeColliderClosest,
    ::testing::Values(
        ClosestCase{
            "SphereOutside", RopeCollider::Sphere({1, 0, 0}, 0.5f), {3, 0, 0}, 1.5f, {1, 0, 0}},
        ClosestCase{"SphereInside",
                    RopeCollider::Sphere({0, 0, 0}, 1.0f),
                    {0, -0.25f, 0},
                    -0.75f,
                    {0, -1, 0}},
        ClosestCase{"PinSide",
                    RopeCollider::Capsule({0, 0, 0}, kPinRotation, 0.2f, 1.0f),
                    {0.5f, 0, 0.9f},
                    0.3f,
                    {1, 0, 0}},
        ClosestCase{"PinCap",
                    RopeCollider::Capsule({0, 0, 0}, kPinRotation, 0.2f, 1.0f),
                    {0, 0, -2},
                    0.8f,
                    {0, 0, -1}},
        ClosestCase{"PinInside",
                    RopeCollider::Capsule({0, 0, 0}, kPinRotation, 0.2f, 1.0f),
                    {0, 0.05f, 0},
                    -0.15f,
                    {0, 1, 0}},
        ClosestCase{"BoxFace",
                    RopeCollider::Box({0, 0, 0}, kIdentityRotation, {1, 0.5f, 0.5f}),
                    {0, 2, 0},
                    1.5f,
                    {0, 1, 0}},
        ClosestCase{"BoxInsideNearestFace",
                    RopeCollider::Box({0, 0, 0}, kIdentityRotation, {1, 0.5f, 0.5f}),
                    {0.9f, 0.1f, 0},
                    -0.1f,
                    {1, 0, 0}},
        ClosestCase{"RotatedBoxCorner",
                    RopeCollider::Box({0, 0, 0}, EulerDegrees({0, 0, 45}), {0.5f, 0.5f, 0.5f}),
                    {0, 2, 0},
                    2.0f - 0.70710678f,
                    {0, 1, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RopeCollider, BoundsHoldTheWholeShape) {
    const RopeCollider shapes[] = {
        RopeCollider::Sphere({1, 2, 3}, 0.5f),
        RopeCollider::Capsule({0, 0, 0}, kPinRotation, 0.2f, 1.0f),
        RopeCollider::Box({0, 0, 0}, EulerDegrees({0, 0, 45}), {0.5f, 0.5f, 0.5f}),
    };
    // The capsule reaches 1 + 0.2 = 1.2 along z, its cap included; the turned box reaches 0.7071
    // in x and y but keeps 0.5 in z.
    const Vec3 expectedLower[] = {
        {0.5f, 1.5f, 2.5f}, {-0.2f, -0.2f, -1.2f}, {-0.70710678f, -0.70710678f, -0.5f}};
    for (int i = 0; i < 3; ++i) {
        Vec3 lower, upper;
        shapes[i].Bounds(lower, upper);
        EXPECT_NEAR(glm::distance(lower, expectedLower[i]), 0.0f, 1e-5f) << i;
        // Each shape is symmetric about its position, so the upper corner mirrors the lower: for
        // the sphere's x, 2 * 1 - 0.5 = 1.5.
        EXPECT_NEAR(glm::distance(upper, 2.0f * shapes[i].position - expectedLower[i]), 0.0f, 1e-5f)
            << i;
    }
}

}  // namespace
}  // namespace rr
