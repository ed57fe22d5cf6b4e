#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"

namespace rr {
namespace {

using RaycastTest = test::PhysicsFixture;

const Ray kForward{{0, 0, -10}, {0, 0, 1}};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMasksLayersWithinTheDistance) {
    Layers::SetName(8, "Input");
    Box({0, 0, 5}, {10, 10, 0.2f}).gameObject().SetLayer(8);  // the surface under the board
    Sphere({0, 0, 0}, 1.0f);                                  // an item on the board
    SphereCollider& far = Sphere({0, 0, 20}, 1.0f);

    auto hit = Physics::Raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "sphere");
    EXPECT_FLOAT_EQ(hit->distance, 9.0f);
    EXPECT_EQ(hit->point, Vec3(0, 0, -1));

    hit = Physics::Raycast(kForward, 300.0f, Layers::GetMask({"Input"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "box");
    EXPECT_NEAR(hit->distance, 14.9f, 1e-4f);

    // The distance limit is inclusive.
    EXPECT_TRUE(Physics::Raycast(kForward, 9.0f));
    EXPECT_FALSE(Physics::Raycast(kForward, 8.99f));
    EXPECT_FALSE(Physics::Raycast(kForward, 14.0f, Layers::GetMask({"Input"})));

    // Masks of unknown layers, and objects on layers no mask can hold, are never hit.
    EXPECT_FALSE(Physics::Raycast(kForward, 300.0f, Layers::GetMask({"Pin"})));
    far.gameObject().SetLayer(40);
    // From behind, past the one on layer 40, to the item.
    EXPECT_FLOAT_EQ(Physics::Raycast({{0, 0, 30}, {0, 0, -1}}, 300.0f, Layers::MaskOf(0))->distance,
                    29.0f);
}

TEST_F(RaycastTest, LeavesOutTriggersWhenAskedAndSwitchedOffCollidersAlways) {
    SphereCollider& near = Sphere({0, 0, -5}, 1.0f, /*trigger=*/true);
    SphereCollider& middle = Sphere({0, 0, 0}, 1.0f);
    SphereCollider& last = Sphere({0, 0, 5}, 1.0f);

    EXPECT_EQ(Physics::Raycast(kForward)->collider, &near);
    EXPECT_EQ(
        Physics::Raycast(kForward, Physics::kInfinity, Layers::kEverything, QueryTriggers::Ignore)
            ->collider,
        &middle);

    near.isTrigger = false;
    middle.gameObject().SetActive(false);
    near.SetEnabled(false);
    EXPECT_FLOAT_EQ(Physics::Raycast(kForward)->distance, 14.0f);

    Component::Destroy(last.gameObject());
    platform.RunFrames(1);
    EXPECT_FALSE(Physics::Raycast(kForward));
}

TEST_F(RaycastTest, ShapesFollowTheirTransformsScaleAndRotation) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 eulerDegrees;
        float expected;  // distance along kForward to an object at the origin; < 0: a miss
    };
    // A 1 x 1 x 1 box, a ball of radius 0.5, a capsule 0.5 x 2 along y.
    const Case boxes[] = {
        {"box", {1, 1, 1}, {0, 0, 0}, 9.5f},
        {"box scaled", {1, 1, 4}, {0, 0, 0}, 8.0f},
        {"box turned", {1, 1, 1}, {0, 45, 0}, 10.0f - std::sqrt(0.5f)},
    };
    const Case balls[] = {
        {"ball", {1, 1, 1}, {0, 0, 0}, 9.5f},
        {"ball takes the largest scale", {1, 3, 1}, {0, 0, 0}, 8.5f},
    };
    const Case capsules[] = {
        {"capsule across", {1, 1, 1}, {0, 0, 0}, 9.5f},
        {"capsule end on", {1, 1, 1}, {90, 0, 0}, 9.0f},  // its length now along z
        {"capsule end on, stretched", {1, 2, 1}, {90, 0, 0}, 8.0f},
    };
    auto check = [&](Collider& c, const Case& k) {
        SCOPED_TRACE(k.name);
        c.transform().SetLocalScale(k.scale);
        c.transform().SetRotation(EulerDegrees(k.eulerDegrees));
        const auto t = c.Raycast(kForward, 100.0f);
        ASSERT_TRUE(t);
        EXPECT_NEAR(*t, k.expected, 1e-4f);
    };
    for (const Case& k : boxes)
        check(Box({0, 0, 0}, {1, 1, 1}), k);
    for (const Case& k : balls)
        check(Sphere({0, 0, 0}, 0.5f), k);
    for (const Case& k : capsules)
        check(Capsule({0, 0, 0}, 0.5f, 2.0f), k);

    // Beside a capsule's end cap, and inside shapes, a ray hits nothing.
    auto& pin = Capsule({0, 0, 0}, 0.5f, 2.0f, CapsuleCollider::Axis::Z);
    EXPECT_FALSE(pin.Raycast({{0.6f, 0, -10}, {0, 0, 1}}, 100.0f));
    EXPECT_NEAR(*pin.Raycast({{0.3f, 0, -10}, {0, 0, 1}}, 100.0f),
                10.0f - 0.5f - std::sqrt(0.25f - 0.09f), 1e-4f);
    EXPECT_FALSE(pin.Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f));
    EXPECT_FALSE(Box({0, 0, 0}, {1, 1, 1}).Raycast({{0, 0, 0.2f}, {1, 0, 0}}, 100.0f));
    // A ray going away from a shape behind it does not hit it.
    EXPECT_FALSE(Sphere({0, 0, 0}, 1.0f).Raycast({{0, 0, -10}, {0, 0, -1}}, 100.0f));
}

TEST_F(RaycastTest, ARayWithoutADirectionHitsNothing) {
    Sphere({0, 0, 0}, 1.0f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 0}}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, -1.0f));
    EXPECT_FLOAT_EQ(Physics::Raycast({{0, 0, -10}, {0, 0, 7}})->distance, 9.0f);
}

TEST_F(RaycastTest, LayersAreNamedPerEngineWithDefaultAtZero) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Input"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    Layers::SetName(8, "Input");
    Layers::SetName(9, "Pin");
    EXPECT_EQ(Layers::NameToLayer("Pin"), 9);
    EXPECT_EQ(Layers::LayerToName(8), "Input");
    EXPECT_EQ(Layers::GetMask({"Input", "Pin", "Nothing"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Layers::MaskOf(31), 1u << 31);
    EXPECT_EQ(Layers::MaskOf(32), 0u);
    EXPECT_EQ(Layers::MaskOf(-1), 0u);

    Log::SetEcho(false);
    Layers::SetName(32, "Beyond");  // logged and ignored
    Log::SetEcho(true);
    EXPECT_EQ(Layers::NameToLayer("Beyond"), -1);
    {
        Engine other;  // a fresh engine starts from the default names
        EXPECT_EQ(Layers::NameToLayer("Input"), -1);
    }
    EXPECT_EQ(Layers::NameToLayer("Input"), 8);
}

}  // namespace
}  // namespace rr
