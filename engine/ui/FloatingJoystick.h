#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {

class RectTransform;

/// An on-screen stick that appears where the finger goes down inside the control's rectangle
/// and reads the drag from that point: horizontal and vertical values in [-1, 1], full at
/// `radius` pixels. UIPointer feeds it the finger; releasing resets it.
class FloatingJoystick : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// Drag in pixels that gives a full deflection.
    float radius = 100.0f;
    /// Snap an axis to -1, 0 or 1 (eight directions when both snap).
    bool snapX = false;
    bool snapY = false;
    /// The stick's base, shown at the finger while it is held (optional).
    Ref<RectTransform> background;
    /// The knob, a child of the base anchored at its centre, placed along the drag (optional).
    Ref<RectTransform> handle;

    /// Hides the base until the first press.
    void OnCreate() override;
    /// An enabled joystick takes the pointer.
    bool BlocksPointer() const override { return Enabled(); }

    /// The finger went down at a screen point: the stick appears there.
    void PointerDown(Vec2 screenPoint);
    /// The finger moved to a screen point.
    void Drag(Vec2 screenPoint);
    /// The finger was lifted: values back to 0, the stick hidden.
    void PointerUp();

    /// The values, snapped where the axis snaps.
    float Horizontal() const { return snapX ? Snap(_direction.x, Axis::Horizontal) : _direction.x; }
    float Vertical() const { return snapY ? Snap(_direction.y, Axis::Vertical) : _direction.y; }
    /// The unsnapped drag, at most 1 long.
    Vec2 Direction() const { return _direction; }
    bool IsHeld() const { return _held; }

    /// Snaps a value of one axis to -1, 0 or 1 by the direction of the drag: 0 when the drag
    /// lies within 22.5 degrees of the other axis, otherwise the value's sign.
    float Snap(float value, Axis axis) const;

private:
    void Show(bool shown);

    Vec2 _center{0.0f};
    Vec2 _direction{0.0f};
    bool _held = false;
};

}  // namespace rr
