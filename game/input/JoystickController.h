#pragma once
#include "engine/scene/Ref.h"
#include "game/input/InputTypes.h"

namespace rr {
class FloatingJoystick;
}

namespace rr::game {

/// Drives a rigid body from the on-screen joystick: a held touch sets its velocity to the
/// stick's horizontal and vertical values along world x and z.
class JoystickController : public InputTypes {
public:
    /// Velocity (h, 0, v) in world units per second, each snapped where the joystick snaps it.
    void TouchHold(Vec3 pos, Rigidbody& rb, float speed) override;

    // Authored.

    Ref<FloatingJoystick> joystick;
};

}  // namespace rr::game
