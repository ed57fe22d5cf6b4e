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
    if (source_ == Source::Mouse) {
        if (input.GetMouseButton(0)) {
            Drag(input.MousePosition());
        } else {
            Release(input.MousePosition());
            source_ = Source::None;
        }
    } else if (source_ == Source::Touch) {
        bool present = false;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            if (t.fingerId != finger_)
                continue;
            present = true;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                // A cancelled touch lets go of the joystick but clicks nothing.
                Release(t.phase == TouchPhase::Ended ? t.position : Vec2(-1.0f));
                source_ = Source::None;
            } else {
                Drag(t.position);
            }
        }
        if (!present) {
            Release(Vec2(-1.0f));
            source_ = Source::None;
        }
    }
    if (source_ != Source::None)
        return;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            if (Press(t.position)) {
                source_ = Source::Touch;
                finger_ = t.fingerId;
            }
            return;
        }
    }
    if (input.GetMouseButtonDown(0) && Press(input.MousePosition()))
        source_ = Source::Mouse;
}

bool UIPointer::Press(Vec2 screenPoint) {
    pressed_ = nullptr;
    joystick_ = nullptr;
    field_ = nullptr;
    scroll_ = nullptr;
    GameObject* target = UI::TargetAt(screenPoint);
    if (!target)
        return false;
    if (FloatingJoystick* joystick = UI::EnabledInParent<FloatingJoystick>(*target)) {
        joystick_ = joystick;
        joystick->PointerDown(screenPoint);
    } else if (Button* button = UI::EnabledInParent<Button>(*target)) {
        pressed_ = button;
    } else if (InputField* field = UI::EnabledInParent<InputField>(*target)) {
        field_ = field;
    } else if (ScrollRect* scroll = UI::EnabledInParent<ScrollRect>(*target)) {
        scroll_ = scroll;
        scroll->PointerDown(screenPoint);
    }
    return true;
}

void UIPointer::Drag(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = joystick_.Get())
        joystick->Drag(screenPoint);
    if (ScrollRect* scroll = scroll_.Get())
        scroll->Drag(screenPoint);
}

void UIPointer::Release(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = joystick_.Get())
        joystick->PointerUp();
    Button* pressed = pressed_.Get();
    InputField* field = field_.Get();
    pressed_ = nullptr;
    joystick_ = nullptr;
    field_ = nullptr;
    scroll_ = nullptr;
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
