#include "engine/physics/PointerRouter.h"

#include <optional>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Hooks.h"

namespace rr {

void PointerRouter::Route(const Input& input) {
    if (_source != Source::None && Released(input)) {
        if (GameObject* object = _pressed.Get()) {
            if (Cancelled(input))
                detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerCancel(); });
            else
                detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerRelease(); });
        }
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

Collider* PointerRouter::PressTarget(const Ray& ray, float maxDistance) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f))
        return nullptr;
    const Ray unit{ray.origin, ray.direction / length};
    Collider* best = nullptr;
    float bestDistance = 0.0f;
    for (Collider* c : Engine::Current().physics().ActiveColliders()) {
        const std::optional<float> t = c->Raycast(unit, maxDistance);
        if (!t)
            continue;
        // On equal priorities and distances the older collider wins, as with rays.
        if (!best || c->pressPriority > best->pressPriority ||
            (c->pressPriority == best->pressPriority && *t < bestDistance)) {
            best = c;
            bestDistance = *t;
        }
    }
    return best;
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

bool PointerRouter::Cancelled(const Input& input) const {
    if (_source != Source::Touch)
        return false;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId == _finger)
            return t.phase == TouchPhase::Canceled;
    }
    return false;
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
    Collider* hit = PressTarget(camera->ScreenPointToRay(*point), camera->farClipPlane);
    if (!hit)
        return;
    GameObject& object = hit->gameObject();
    _pressed = &object;
    _source = source;
    _finger = finger;
    _position = *point;
    detail::ForEachActiveComponent(object, [](Component& c) { c.OnPointerPress(); });
}

}  // namespace rr
