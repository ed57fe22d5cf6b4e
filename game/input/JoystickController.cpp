#include "game/input/JoystickController.h"

#include "engine/ui/FloatingJoystick.h"

namespace rr::game {

void JoystickController::TouchHold(Vec3 pos, Rigidbody& rb, float speed) {
    if (!joystick)
        return;
    // The joystick's values are already snapped on the axes it snaps.
    rb.velocity = {joystick->Horizontal(), 0.0f, joystick->Vertical()};
}

}  // namespace rr::game
