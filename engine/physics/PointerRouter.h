#pragma once
#include "engine/input/HeldPointer.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rr {

class Collider;
class Pointers;
struct Ray;

/// Phase 2 of the frame: this frame's press (a touch beginning or the primary mouse button going
/// down) that did not begin over the UI casts a ray from the main camera through the pointer and
/// calls OnPointerPress on the components of the object of the collider it meets (see
/// PressTarget), on every layer. The release of that pointer calls OnPointerRelease on the same
/// object, wherever it happens; a touch the system cancels calls OnPointerCancel instead. One
/// pointer is followed at a time; other fingers are left alone while it is held.
class PointerRouter {
public:
    /// Routes this frame's presses and releases.
    void Route(const Pointers& pointers);

    /// The collider a press along this ray goes to: of those it meets within `maxDistance`, the
    /// one of the highest press priority, the nearest of those (none when it meets none).
    static Collider* PressTarget(const Ray& ray, float maxDistance);

    /// The object the held pointer went down on (nullptr when none).
    GameObject* Pressed() const { return _pressed.Get(); }
    /// The pointer that pressed an object, in this frame, from its press to its release
    /// (nullptr while no pointer holds a press): what a dragged object follows, whatever other
    /// fingers do.
    const Pointer* Held() const { return _held.Get(); }

private:
    void Press(const Pointers& pointers);

    Ref<GameObject> _pressed;
    HeldPointer _held;
};

}  // namespace rr
