/*
 * Drives a floating joystick by hand and checks the velocity that the joystick controller gives a
 * body from it. For each case the stick is pressed, dragged and released, and TouchHold runs while
 * it is held; the stick's x becomes the velocity's x and its y the velocity's z.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/input/JoystickController.h"

namespace rr::game {
namespace {

TEST(JoystickController, HoldSetsTheBodysVelocityFromTheStickSnappedWhereItSnaps) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Joystick");
    auto& stick = scene.CreateObject("Stick").AddComponent<FloatingJoystick>();
    auto& body = scene.CreateObject("Body").AddComponent<Rigidbody>();
    auto& controller = scene.CreateObject("Controller").AddComponent<JoystickController>();
    controller.joystick = &stick;

    struct Case {
        Vec2 drag;  // from where the finger went down, in pixels (radius 100)
        bool snap;
        Vec3 velocity;
    };
    // Drags are divided by the radius, so (60, 80) gives (0.6, 0.8). Snapping makes that (1, 1),
    // which is longer than 1 and not scaled back, while the unsnapped (0, -300) is cut to length
    // 1.
    const Case cases[] = {
        {{0, 0}, false, {0, 0, 0}},                                       // at rest
        {{0, 0}, true, {0, 0, 0}},                                        // at rest, snapping
        {{60, 80}, false, {0.6f, 0, 0.8f}}, {{60, 80}, true, {1, 0, 1}},  // a diagonal
        {{-90, 10}, true, {-1, 0, 0}},   // close to the horizontal axis
        {{0, -300}, false, {0, 0, -1}},  // beyond the radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "drag " << c.drag.x << ", " << c.drag.y << (c.snap ? " snapped" : ""));
        stick.snapX = stick.snapY = c.snap;
        stick.PointerDown({500, 500});
        stick.Drag(Vec2(500, 500) + c.drag);
        // A value no case expects, so a component that TouchHold left unwritten would show; y too
        // has to come down to 0.
        body.velocity = Vec3(9.0f);
        controller.TouchHold({1, 2, 0}, body, 5.0f);
        EXPECT_NEAR(body.velocity.x, c.velocity.x, 1e-5f);
        EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
        EXPECT_NEAR(body.velocity.z, c.velocity.z, 1e-5f);
        stick.PointerUp();
    }
}

}  // namespace
}  // namespace rr::game
