/*
 * Turns the press, release or cancel of one pointer into hook calls on the object it went down on.
 * Route finishes the old press first, and looks for a new one through Press and PressTarget only
 * while no pointer is held.
 */
#include "engine/physics/PointerRouter.h"

#include <optional>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/input/Pointers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Hooks.h"

namespace rr {

void PointerRouter::Route(const Pointers& pointers) {
    const std::optional<Pointer> held = _held.Follow(pointers);
    if (held && held->IsOver()) {
        if (GameObject* object = _pressed.Get()) {
            if (held->phase == TouchPhase::Canceled)
                detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerCancel(); });
            else
                detail::ForEachActiveComponent(*object, [](Component& c) { c.OnPointerRelease(); });
        }
        // Cleared after the hooks, so Pressed() still names the object while they run.
        _pressed = nullptr;
    }
    if (!_held.Get())
        Press(pointers);
}

Collider* PointerRouter::PressTarget(const Ray& ray, float maxDistance) {
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division.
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
            // Priority outranks distance: priority 1 at 9 units replaces priority 0 at 2, and a
            // later priority 0 at 1 unit cannot win it back.
            best = c;
            bestDistance = *t;
        }
    }
    return best;
}

void PointerRouter::Press(const Pointers& pointers) {
    const Pointer* press = pointers.Press();
    if (!press || press->beganOverUI)
        return;
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    // Only what the camera can see can be pressed: nothing beyond its far plane.
    Collider* hit = PressTarget(camera->ScreenPointToRay(press->position), camera->farClipPlane);
    if (!hit)
        return;
    GameObject& object = hit->gameObject();
    // Object and pointer are recorded before the hooks run. A press that meets no collider records
    // neither.
    _pressed = &object;
    _held.Take(*press);
    detail::ForEachActiveComponent(object, [](Component& c) { c.OnPointerPress(); });
}

}  // namespace rr
