#pragma once
#include "engine/math/Math.h"
#include "game/core/Signals.h"
#include "game/core/Singleton.h"

namespace rr::game {

/// Turns the platform's single-finger touches (and, on a desktop, the primary mouse button)
/// into four screen-space signals. Touches that begin on the UI are left to the UI.
class InputController : public Singleton<InputController> {
public:
    /// Reads this frame's touches and mouse.
    void OnFrame() override;

    /// Raises the signal of the one finger on the screen; nothing for two or more fingers, for a
    /// cancelled touch, or for the start of a touch over the UI.
    void GetTouchInput();
    /// The desktop reader: the primary button as the finger, held still below 0.001 pixel.
    void GetMouseInput();

    // Every argument is a screen position in pixels, y up, with z = 0.

    /// A touch began (or the primary mouse button went down).
    Vec3Signal onTouchStarted;
    /// The touch moved.
    Vec3Signal onTouchMove;
    /// The touch is held without moving.
    Vec3Signal onTouchStationary;
    /// The touch ended (or the button was released).
    Vec3Signal onTouchEnded;

    /// Mouse position at the end of the last mouse reading.
    Vec3 previousMousePosition{0.0f};
};

}  // namespace rr::game
