/*
 * Turns one finger's drag into a direction at most 1 long. PointerDown fixes the centre, Drag
 * measures from it and PointerUp clears it, so a Drag outside a press changes nothing. Snapping
 * happens only when an axis is read; _direction keeps the raw drag.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rr {
namespace {
// sin(22.5 degrees): an axis counts when the drag leans towards it by more than this share.
constexpr float kSnapShare = 0.38268343f;
// Keeps the division in Drag finite when radius is zero or negative.
constexpr float kSmallestRadius = 1e-3f;
}  // namespace

void FloatingJoystick::OnCreate() {
    Show(false);
}

void FloatingJoystick::PointerDown(Vec2 screenPoint) {
    _center = screenPoint;
    _held = true;
    if (RectTransform* base = background.Get()) {
        Transform& t = base->transform();
        // World x and y are screen pixels under a canvas; the base keeps its own depth.
        t.SetPosition({screenPoint, t.Position().z});
    }
    Show(true);
    // Needs _held set first, or Drag would return early. The offset here is zero, so the knob
    // starts at the centre.
    Drag(screenPoint);
}

void FloatingJoystick::Drag(Vec2 screenPoint) {
    if (!_held)
        return;
    const Vec2 offset = (screenPoint - _center) / std::max(radius, kSmallestRadius);
    const float length = glm::length(offset);
    // Only drags beyond the radius are shortened: with radius 100, 50 pixels right gives (0.5, 0),
    // and 200 gives (1, 0).
    _direction = length > 1.0f ? offset / length : offset;
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(_direction * radius);
}

void FloatingJoystick::PointerUp() {
    _held = false;
    _direction = Vec2(0.0f);
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(Vec2(0.0f));
    Show(false);
}

float FloatingJoystick::Snap(float value, Axis axis) const {
    const float length = glm::length(_direction);
    // Without a drag there is no direction to judge, and the division below would be by zero.
    if (value == 0.0f || length == 0.0f)
        return 0.0f;
    const float along = axis == Axis::Horizontal ? _direction.x : _direction.y;
    // A drag of (0.3, 0.9) is about 0.95 long: x has a share of 0.32 and snaps to 0, y has 0.95
    // and snaps to 1.
    if (std::abs(along) / length <= kSnapShare)
        return 0.0f;
    return value > 0.0f ? 1.0f : -1.0f;
}

void FloatingJoystick::Show(bool shown) {
    if (RectTransform* base = background.Get())
        base->gameObject().SetActive(shown);
}

}  // namespace rr
