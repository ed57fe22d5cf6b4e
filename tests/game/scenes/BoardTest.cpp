/*
 * Checks that the board's twelve slots can be seen and dragged on: each must project inside the
 * screen, and a ray sent back through that screen point must hit the input surface at the slot.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

using BoardTest = test::GameSceneTest;

TEST_F(BoardTest, TwelveSlotsLieInTheBoardPlaneOnScreenOverTheInputSurface) {
    Frames(1);
    auto* slots = scene().FindComponent<SlotController>();
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->Slots().size(), 12u);

    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const LayerMask input = Layers::GetMask({"Input"});
    // An empty mask would let no ray hit, so a missing layer name stops the test here.
    ASSERT_NE(input, 0u);
    for (const Ref<Slot>& slot : slots->Slots()) {
        const Vec3 position = slot->Position();
        EXPECT_FLOAT_EQ(position.z, 0.0f);
        const Vec3 screen = camera->WorldToScreenPoint(position);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, static_cast<float>(Engine::Current().screen().Width()));
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, static_cast<float>(Engine::Current().screen().Height()));
        // The z of a screen point is its depth along the view, negative behind the camera.
        EXPECT_GT(screen.z, 0.0f) << "in front of the camera";

        // The drag ray through the slot's screen point meets the surface at the slot.
        const auto hit =
            Physics::Raycast(camera->ScreenPointToRay(screen), Physics::kInfinity, input);
        ASSERT_TRUE(hit.has_value());
        // Across the board the hit may be off by 0.001; in depth 0.01 is allowed.
        EXPECT_NEAR(hit->point.x, position.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, position.y, 1e-3f);
        EXPECT_NEAR(hit->point.z, position.z, 0.01f);
    }
}

}  // namespace
}  // namespace rr::game
