#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

// The tube is kept while the rope lies still and built again whenever anything it is made from
// changes: the rope's particles, its length or the tube's own settings.
TEST(RopeRenderer, TheTubeFollowsEveryChangeOfTheRopeAndOfItsSettings) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Rope");
    SimulatedRope* rope = nullptr;
    RopeRenderer* renderer = nullptr;
    engine.world().Build([&] {
        GameObject& object = scene.CreateObject("Rope");
        rope = &object.AddComponent<SimulatedRope>();
        rope->def.end = {2.0f, 0.0f, 0.0f};
        rope->def.restLength = 3.0f;
        rope->def.gravity = {0.0f, -9.8f, 0.0f};
        renderer = &object.AddComponent<RopeRenderer>();
    });
    Engine::Scope scope(engine);
    // Every ring of the tube round its particle as the rope lies now, at the tube's radius.
    const auto follows = [&] {
        const RopeTubeMesh& mesh = renderer->Mesh();
        const auto particles = rope->Positions();
        const auto ring = static_cast<std::size_t>(renderer->tube.sides + 1);
        if (mesh.positions.size() != particles.size() * ring)
            return false;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            if (std::abs(glm::distance(mesh.positions[i], particles[i / ring]) -
                         renderer->tube.radius) > 1e-5f)
                return false;
        }
        return true;
    };

    EXPECT_TRUE(follows()) << "laid straight";
    engine.Tick(0.02f);
    EXPECT_TRUE(follows()) << "sagging";
    for (int i = 0; i < 3000 && !rope->Sim().IsAsleep(); ++i)
        engine.Tick(0.02f);
    ASSERT_TRUE(rope->Sim().IsAsleep());
    EXPECT_TRUE(follows()) << "at rest";
    const std::vector<Vec3> resting = renderer->Mesh().positions;
    engine.Tick(0.02f);
    EXPECT_EQ(renderer->Mesh().positions, resting) << "asleep";

    rope->Sim().SetRestLength(2.0f);
    EXPECT_TRUE(follows()) << "shortened";
    engine.Tick(0.02f);
    EXPECT_TRUE(follows()) << "pulled taut";
    renderer->tube.sides = 5;
    EXPECT_TRUE(follows()) << "fewer sides";
    renderer->tube.radius = 0.2f;
    EXPECT_TRUE(follows()) << "thicker";
    rope->Sim().LayStraight({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(follows()) << "laid anew";
}

}  // namespace
}  // namespace rr
