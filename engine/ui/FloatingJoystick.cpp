#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rr {
namespace {
// sin(22.5 degrees): an axis counts when the drag leans towards it by more than this share.
constexpr float kSnapShare = 0.38268343f;
constexpr float kSmallestRadius = 1e-3f;
}  // namespace

void FloatingJoystick::OnCreate() {
    Show(false);
}

void FloatingJoystick::PointerDown(Vec2 screenPoint) {
    center_ = screenPoint;
    held_ = true;
    if (RectTransform* base = background.Get()) {
        Transform& t = base->transform();
        t.SetPosition({screenPoint, t.Position().z});
    }
    Show(true);
    Drag(screenPoint);
}

void FloatingJoystick::Drag(Vec2 screenPoint) {
    if (!held_)
        return;
    const Vec2 offset = (screenPoint - center_) / std::max(radius, kSmallestRadius);
    const float length = glm::length(offset);
    direction_ = length > 1.0f ? offset / length : offset;
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(direction_ * radius);
}

void FloatingJoystick::PointerUp() {
    held_ = false;
    direction_ = Vec2(0.0f);
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(Vec2(0.0f));
    Show(false);
}

float FloatingJoystick::Snap(float value, Axis axis) const {
    const float length = glm::length(direction_);
    if (value == 0.0f || length == 0.0f)
        return 0.0f;
    const float along = axis == Axis::Horizontal ? direction_.x : direction_.y;
    if (std::abs(along) / length <= kSnapShare)
        return 0.0f;
    return value > 0.0f ? 1.0f : -1.0f;
}

void FloatingJoystick::Show(bool shown) {
    if (RectTransform* base = background.Get())
        base->gameObject().SetActive(shown);
}

}  // namespace rr
