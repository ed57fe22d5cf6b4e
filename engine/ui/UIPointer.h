#pragma once
#include "engine/input/HeldPointer.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace rr {

class Button;
class FloatingJoystick;
class InputField;
class ScrollRect;
class Pointers;

/// Turns one pointer's presses, drags and releases at screen points into UI actions: a press
/// and a release on the same button click it; a press on a joystick's area holds the joystick
/// until the release; a tap on a text field asks the platform's text entry to edit it; a press
/// elsewhere in a scroll view drags its content. The engine calls it with this frame's pointers.
class UIPointer {
public:
    /// Phase 2 of the frame: follows one pointer that went down over the UI (this frame's press
    /// while it holds none), and turns its press, drags and release into UI actions.
    void Route(const Pointers& pointers);

    /// The pointer went down; returns whether the UI took it (it was over a pointer target).
    bool Press(Vec2 screenPoint);
    /// The pointer moved while down.
    void Drag(Vec2 screenPoint);
    /// The pointer went up: clicks the pressed button, or begins an edit of the pressed text
    /// field, if it is still the one under the pointer.
    void Release(Vec2 screenPoint);

private:
    static InputField* FieldAt(Vec2 screenPoint);

    HeldPointer _held;
    Ref<Button> _pressed;
    Ref<FloatingJoystick> _joystick;
    Ref<InputField> _field;
    Ref<ScrollRect> _scroll;
};

}  // namespace rr
