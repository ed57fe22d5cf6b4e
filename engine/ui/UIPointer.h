#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace rr {

class Button;
class FloatingJoystick;
class InputField;
class ScrollRect;
class Input;

/// Turns one pointer's presses, drags and releases at screen points into UI actions: a press
/// and a release on the same button click it; a press on a joystick's area holds the joystick
/// until the release; a tap on a text field asks the platform's text entry to edit it; a press
/// elsewhere in a scroll view drags its content. The input layer calls
/// it for the finger (or mouse) it follows.
class UIPointer {
public:
    /// Phase 2 of the frame: follows one pointer (the first finger down, or the primary mouse
    /// button) that went down over the UI, and turns its press, drags and release into UI
    /// actions.
    void Route(const Input& input);

    /// The pointer went down; returns whether the UI took it (it was over a pointer target).
    bool Press(Vec2 screenPoint);
    /// The pointer moved while down.
    void Drag(Vec2 screenPoint);
    /// The pointer went up: clicks the pressed button, or begins an edit of the pressed text
    /// field, if it is still the one under the pointer.
    void Release(Vec2 screenPoint);

private:
    static InputField* FieldAt(Vec2 screenPoint);

    enum class Source { None, Mouse, Touch };

    Source _source = Source::None;
    int _finger = 0;
    Ref<Button> _pressed;
    Ref<FloatingJoystick> _joystick;
    Ref<InputField> _field;
    Ref<ScrollRect> _scroll;
};

}  // namespace rr
