#include "engine/ui/UIPointer.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UI.h"

namespace rr {

void UIPointer::Route(const Input& input) {
    if (_source == Source::Mouse) {
        if (input.GetMouseButton(0)) {
            Drag(input.MousePosition());
        } else {
            Release(input.MousePosition());
            _source = Source::None;
        }
    } else if (_source == Source::Touch) {
        bool present = false;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            if (t.fingerId != _finger)
                continue;
            present = true;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                // A cancelled touch lets go of the joystick but clicks nothing.
                Release(t.phase == TouchPhase::Ended ? t.position : Vec2(-1.0f));
                _source = Source::None;
            } else {
                Drag(t.position);
            }
        }
        if (!present) {
            Release(Vec2(-1.0f));
            _source = Source::None;
        }
    }
    if (_source != Source::None)
        return;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            if (Press(t.position)) {
                _source = Source::Touch;
                _finger = t.fingerId;
            }
            return;
        }
    }
    if (input.GetMouseButtonDown(0) && Press(input.MousePosition()))
        _source = Source::Mouse;
}

bool UIPointer::Press(Vec2 screenPoint) {
    if (Button* held = _pressed.Get())
        held->PointerUp();
    _pressed = nullptr;
    _joystick = nullptr;
    _field = nullptr;
    _scroll = nullptr;
    GameObject* target = UI::TargetAt(screenPoint);
    if (!target)
        return false;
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
