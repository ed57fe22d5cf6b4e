#include "engine/ui/UIPointer.h"

#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UI.h"

namespace rr {

bool UIPointer::Press(Vec2 screenPoint) {
    pressed_ = nullptr;
    joystick_ = nullptr;
    GameObject* target = UI::TargetAt(screenPoint);
    if (!target)
        return false;
    if (FloatingJoystick* joystick = UI::EnabledInParent<FloatingJoystick>(*target)) {
        joystick_ = joystick;
        joystick->PointerDown(screenPoint);
    } else {
        pressed_ = UI::EnabledInParent<Button>(*target);
    }
    return true;
}

void UIPointer::Drag(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = joystick_.Get())
        joystick->Drag(screenPoint);
}

void UIPointer::Release(Vec2 screenPoint) {
    if (FloatingJoystick* joystick = joystick_.Get())
        joystick->PointerUp();
    Button* pressed = pressed_.Get();
    pressed_ = nullptr;
    joystick_ = nullptr;
    if (pressed && UI::ButtonAt(screenPoint) == pressed)
        pressed->Click();
}

}  // namespace rr
