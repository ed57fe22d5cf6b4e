#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/RopeCursor.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

constexpr int kPinLayer = 9;

// A rope from the origin to an end object, stepped by the engine.
struct RopeScene {
    void Build(Vec3 endPosition, float restLength = 0.0f) {
        engine.world().Build([&] {
            end = &scene.CreateObject("End");
            end->transform().SetPosition(endPosition);
            GameObject& object = scene.CreateObject("Rope");
            rope = &object.AddComponent<SimulatedRope>();
            rope->def.restLength = restLength;
            rope->collisionLayers = Layers::MaskOf(kPinLayer);
            object.AddComponent<RopeEndAttachment>().target = end->transform();
            object.AddComponent<RopeCursor>();
            object.AddComponent<RopeRenderer>();
        });
        rope->onContacts.AddListener([this](std::span<const RopeContact> contacts) {
            ++steps;
            for (const RopeContact& c : contacts)
                touched.push_back(rope->ColliderOf(c.collider));
        });
    }
    Vec3 EndParticle() const { return rope->Positions().back(); }
    /// The distance from a point to the nearest piece of the rope's chain.
    float DistanceFrom(Vec3 point) const {
        const auto p = rope->Positions();
        float nearest = glm::distance(point, p[0]);
        for (std::size_t i = 1; i < p.size(); ++i) {
            const Vec3 ab = p[i] - p[i - 1];
            const float t =
                glm::clamp(glm::dot(point - p[i - 1], ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(point, p[i - 1] + t * ab));
        }
        return nearest;
    }

    Engine engine;
    Scene& scene = engine.world().CreateScene("Rope");
    GameObject* end = nullptr;
    SimulatedRope* rope = nullptr;
    int steps = 0;
    std::vector<Collider*> touched;
};

TEST(SimulatedRope, TheEngineStepsItOncePerPhysicsStepWithTheEndHeldAtTheTarget) {
    RopeScene t;
    t.Build({2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(t.rope->RestLength(), 2.0f) << "made from its start to the target";
    t.engine.Tick(0.04f);
    EXPECT_EQ(t.steps, 2);

    t.end->transform().SetPosition({2.0f, 1.0f, 0.0f});
    t.engine.Tick(0.02f);
    EXPECT_EQ(t.steps, 3);
    EXPECT_EQ(t.EndParticle(), Vec3(2.0f, 1.0f, 0.0f));

    // The cursor adds particles at the start; the attachment still holds the last one.
    t.rope->GetComponent<RopeCursor>()->ChangeLength(3.0f);
    EXPECT_NEAR(t.rope->RestLength(), 3.0f, 1e-5f);
    EXPECT_EQ(t.rope->GetComponent<RopeEndAttachment>()->ParticleGroup()[0],
              t.rope->ActiveParticleCount() - 1);
    t.engine.Tick(0.02f);
    EXPECT_EQ(t.EndParticle(), Vec3(2.0f, 1.0f, 0.0f));

    // The tube follows the particles, drawn after the step.
    const RopeTubeMesh& mesh = t.rope->GetComponent<RopeRenderer>()->Mesh();
    const int sides = t.rope->GetComponent<RopeRenderer>()->tube.sides;
    EXPECT_EQ(mesh.positions.size(),
              static_cast<std::size_t>(t.rope->ActiveParticleCount() * (sides + 1)));

    // A disabled rope is not stepped.
    t.rope->SetEnabled(false);
    t.end->transform().SetPosition({3.0f, 1.0f, 0.0f});
    t.engine.Tick(0.02f);
    EXPECT_EQ(t.steps, 4);
    EXPECT_EQ(t.EndParticle(), Vec3(2.0f, 1.0f, 0.0f));
}

// Obstacles of every shape in the rope's way as its end sweeps across: those solid and on its
// layers stop it and are reported as touched, the others let it through.
TEST(SimulatedRope, TheSolidCollidersOfItsLayersStopItWhereTheyStand) {
    const Vec3 obstacle{0.75f, 1.0f, 0.0f};
    struct Case {
        std::string name;
        std::function<Collider&(GameObject&)> make;
        int layer;
        bool trigger;
        bool stops;
    };
    // Capsules stand half out of the rope's plane, as pins do: only along z do they cross it.
    const Vec3 outOfPlane{0.0f, 0.0f, 0.5f};
    const auto capsuleAlongZ = [&](GameObject& o) -> Collider& {
        o.transform().SetPosition(o.transform().Position() + outOfPlane);
        auto& c = o.AddComponent<CapsuleCollider>();
        c.direction = CapsuleCollider::Axis::Z;
        c.radius = 0.1f;
        return c;
    };
    const auto capsuleTurned = [&](GameObject& o) -> Collider& {
        o.transform().SetPosition(o.transform().Position() + outOfPlane);
        o.transform().SetRotation(EulerDegrees({90.0f, 0.0f, 0.0f}));
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = 0.1f;
        return c;
    };
    const auto sphere = [](GameObject& o) -> Collider& {
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = 0.1f;
        return c;
    };
    const auto box = [](GameObject& o) -> Collider& {
        o.transform().SetRotation(EulerDegrees({0.0f, 0.0f, 45.0f}));
        auto& c = o.AddComponent<BoxCollider>();
        c.size = {0.15f, 0.15f, 1.0f};
        return c;
    };
    const std::vector<Case> cases = {
        {"capsule along z", capsuleAlongZ, kPinLayer, false, true},
        {"capsule turned onto z", capsuleTurned, kPinLayer, false, true},
        {"sphere", sphere, kPinLayer, false, true},
        {"turned box", box, kPinLayer, false, true},
        {"on another layer", capsuleAlongZ, Layers::kDefault, false, false},
        {"a trigger", capsuleAlongZ, kPinLayer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopeScene t;
        t.Build({0.0f, 2.0f, 0.0f}, 2.4f);
        GameObject& post = t.scene.CreateObject("Post");
        post.SetLayer(c.layer);
        post.transform().SetPosition(obstacle);
        Collider& collider = c.make(post);
        collider.isTrigger = c.trigger;

        // The end sweeps to where the straight, taut rope would run right through the obstacle.
        for (int i = 1; i <= 30; ++i) {
            t.end->transform().SetPosition({1.5f * static_cast<float>(i) / 30.0f, 2.0f, 0.0f});
            t.engine.Tick(0.02f);
        }
        for (int i = 0; i < 100; ++i)
            t.engine.Tick(0.02f);
        // Blocked, the rope lies against the obstacle (0.075 to 0.1 from its centre to its
        // surface, plus the rope's own 0.05); free, it runs through it.
        if (c.stops) {
            EXPECT_GT(t.DistanceFrom(obstacle), 0.11f);
            ASSERT_FALSE(t.touched.empty());
            EXPECT_EQ(t.touched.back(), &collider);
        } else {
            EXPECT_LT(t.DistanceFrom(obstacle), 0.07f);
            EXPECT_TRUE(t.touched.empty());
        }
    }
}

}  // namespace
}  // namespace rr
