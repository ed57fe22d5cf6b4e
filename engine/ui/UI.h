#pragma once
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace rr {

class Button;

/// Hit tests against the UI of the current world's canvases. A pointer target is an element
/// with a RectTransform that holds an enabled raycast-target Image, an enabled Button or an
/// enabled FloatingJoystick, active under an active canvas. Later canvases lie over earlier
/// ones; within a canvas, children over their parents and later siblings over earlier ones.
namespace UI {

/// The topmost pointer target containing a screen point (nullptr when none).
GameObject* TargetAt(Vec2 screenPoint);
/// Whether a screen point is over a pointer target, where presses belong to the UI.
bool IsPointerOverUI(Vec2 screenPoint);
/// The enabled button that takes a press at a screen point: the topmost target's own button
/// or its nearest ancestor's (nullptr when the target has none).
Button* ButtonAt(Vec2 screenPoint);
/// Sets every canvas to the screen's new pixel size (the platform calls it on a resize).
void ResizeCanvases(Vec2 pixelSize);

/// The enabled T on an object or its nearest ancestor with one, as the pointer finds them.
template <typename T>
T* EnabledInParent(GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        T* found = t->gameObject().GetComponent<T>();
        if (found && found->Enabled())
            return found;
    }
    return nullptr;
}

}  // namespace UI

}  // namespace rr
