#pragma once
#include <functional>
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rr {

class Collider;
class Input;
struct Ray;

/// Phase 2 of the frame: a press (a touch beginning or the primary mouse button going down) that
/// is not over the UI casts a ray from the main camera through the pointer and calls
/// OnPointerPress on the components of the object of the collider it meets (see PressTarget), on
/// every layer. The
/// release of that pointer calls OnPointerRelease on the same object, wherever it happens; a
/// touch the system cancels calls OnPointerCancel instead. One pointer is followed at a time;
/// other fingers are left alone while it is held.
class PointerRouter {
public:
    /// Whether a screen point is over the UI, where presses belong to the UI; none means never.
    std::function<bool(Vec2)> isOverUI;

    /// Routes this frame's presses and releases.
    void Route(const Input& input);

    /// The collider a press along this ray goes to: of those it meets within `maxDistance`, the
    /// one of the highest press priority, the nearest of those (none when it meets none).
    static Collider* PressTarget(const Ray& ray, float maxDistance);

    /// The object the held pointer went down on (nullptr when none).
    GameObject* Pressed() const { return _pressed.Get(); }
    /// Where the pointer that pressed an object is this frame, from its press to its release
    /// (none while no pointer holds a press): what a dragged object follows, whatever other
    /// fingers do.
    std::optional<Vec2> HeldPointer() const;

private:
    enum class Source { None, Mouse, Touch };

    bool Released(const Input& input) const;
    /// Whether the held touch ends this frame by the system's cancel rather than a lift.
    bool Cancelled(const Input& input) const;
    void Press(const Input& input);

    Ref<GameObject> _pressed;
    Source _source = Source::None;
    int _finger = 0;
    Vec2 _position{0.0f};
};

}  // namespace rr
