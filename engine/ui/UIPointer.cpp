/*
 * Turns one pointer at a time into presses, drags and releases on UI controls. Route first follows
 * the held pointer, and looks for a new press only when none is held. Press picks a single control
 * under the point and remembers it; Drag and Release then act on that control wherever the pointer
 * has moved.
 */
#include "engine/ui/UIPointer.h"

#include <optional>

#include "engine/app/Engine.h"
#include "engine/input/Pointers.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UI.h"

namespace rr {

void UIPointer::Route(const Pointers& pointers) {
    if (const std::optional<Pointer> held = _held.Follow(pointers)) {
        if (held->phase == TouchPhase::Ended)
            Release(held->position);
        else if (held->phase == TouchPhase::Canceled)
            Release(Vec2(-1.0f));  // lets go of the joystick but clicks nothing
        else
            Drag(held->position);
    }
    if (_held.Get())
        return;
    const Pointer* press = pointers.Press();
    if (press && press->beganOverUI && Press(press->position))
        _held.Take(*press);
}

bool UIPointer::Press(Vec2 screenPoint) {
    // A button still remembered here springs back first; dropping the reference alone would leave
    // its press depth at 1.
    if (Button* held = _pressed.Get())
        held->PointerUp();
    _pressed = nullptr;
    _joystick = nullptr;
    _field = nullptr;
    _scroll = nullptr;
    GameObject* target = UI::TargetAt(screenPoint);
    if (!target)
        return false;
    // Kind outranks nearness, since each search climbs all ancestors before the next begins: a
    // button nested in an enabled joystick gives the press to the joystick.
    if (FloatingJoystick* joystick = UI::EnabledInParent<FloatingJoystick>(*target)) {
        _joystick = joystick;
        joystick->PointerDown(screenPoint);
    } else if (Button* button = UI::EnabledInParent<Button>(*target)) {
        _pressed = button;
        button->PointerDown();
    } else if (InputField* field = UI::EnabledInParent<InputField>(*target)) {
        _field = field;
    } else if (ScrollRect* scroll = UI::EnabledInParent<ScrollRect>(*target)) {
        _scroll = scroll;
        scroll->PointerDown(screenPoint);
    }
    // True even when no control was found, so a plain image still holds the pointer and keeps
    // other presses out.
    return true;
}

void UIPointer::Drag(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = _joystick.Get())
        joystick->Drag(screenPoint);
    if (ScrollRect* scroll = _scroll.Get())
        scroll->Drag(screenPoint);
}

void UIPointer::Release(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = _joystick.Get())
        joystick->PointerUp();
    Button* pressed = _pressed.Get();
    InputField* field = _field.Get();
    _pressed = nullptr;
    _joystick = nullptr;
    _field = nullptr;
    _scroll = nullptr;
    // The spring starts before Click, whose handlers may destroy the button.
    if (pressed)
        pressed->PointerUp();
    if (pressed && UI::ButtonAt(screenPoint) == pressed)
        pressed->Click();
    if (field && FieldAt(screenPoint) == field)
        Engine::Current().textEntry().Begin(*field);
}

InputField* UIPointer::FieldAt(Vec2 screenPoint) {
    GameObject* target = UI::TargetAt(screenPoint);
    return target ? UI::EnabledInParent<InputField>(*target) : nullptr;
}

}  // namespace rr
