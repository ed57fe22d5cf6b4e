#include "engine/physics/PointerRouter.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Hooks.h"

namespace rr {

void PointerRouter::Route(const Input& input) {
    if (source_ != Source::None && Released(input)) {
        if (GameObject* object = pressed_.Get())
            detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerRelease(); });
        pressed_ = nullptr;
        source_ = Source::None;
    }
    if (source_ == Source::None) {
        Press(input);
        return;
    }
    if (source_ == Source::Mouse) {
        position_ = input.MousePosition();
        return;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        if (input.GetTouch(i).fingerId == finger_)
            position_ = input.GetTouch(i).position;
    }
}

std::optional<Vec2> PointerRouter::HeldPointer() const {
    if (source_ == Source::None)
        return std::nullopt;
    return position_;
}

bool PointerRouter::Released(const Input& input) const {
    if (source_ == Source::Mouse)
        return !input.GetMouseButton(0);
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId == finger_)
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
    pressed_ = &object;
    source_ = source;
    finger_ = finger;
    position_ = *point;
    detail::ForEachActiveComponent(object, [](Component& c) { c.OnPointerPress(); });
}

}  // namespace rr
