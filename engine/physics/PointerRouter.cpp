#include "engine/physics/PointerRouter.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Hooks.h"

namespace rr {

void PointerRouter::Route(const Input& input) {
    if (_source != Source::None && Released(input)) {
        if (GameObject* object = _pressed.Get())
            detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerRelease(); });
        _pressed = nullptr;
        _source = Source::None;
    }
    if (_source == Source::None) {
        Press(input);
        return;
    }
    if (_source == Source::Mouse) {
        _position = input.MousePosition();
        return;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        if (input.GetTouch(i).fingerId == _finger)
            _position = input.GetTouch(i).position;
    }
}

std::optional<Vec2> PointerRouter::HeldPointer() const {
    if (_source == Source::None)
        return std::nullopt;
    return _position;
}

bool PointerRouter::Released(const Input& input) const {
    if (_source == Source::Mouse)
        return !input.GetMouseButton(0);
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId == _finger)
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    return true;  // the finger is gone
}

void PointerRouter::Press(const Input& input) {
    std::optional<Vec2> point;
    Source source = Source::None;
    int finger = 0;
    for (int i = 0; i < input.TouchCount() && !point; ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            point = t.position;
            source = Source::Touch;
            finger = t.fingerId;
        }
    }
    if (!point && input.GetMouseButtonDown(0)) {
        point = input.MousePosition();
        source = Source::Mouse;
    }
    if (!point || (isOverUI && isOverUI(*point)))
        return;
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    // Only what the camera can see can be pressed: nothing beyond its far plane.
    const std::optional<RaycastHit> hit =
        Physics::Raycast(camera->ScreenPointToRay(*point), camera->farClipPlane);
    if (!hit || !hit->collider)
        return;
    GameObject& object = hit->collider->gameObject();
    _pressed = &object;
    _source = source;
    _finger = finger;
    _position = *point;
    detail::ForEachActiveComponent(object, [](Component& c) { c.OnPointerPress(); });
}

}  // namespace rr
