/*
 * Answers hit tests by walking the object trees under the root canvases of the current world.
 * TargetAt does the walk and the other queries build on it: IsPointerOverUI only asks whether
 * something was found, and ButtonAt climbs from the found object to an enabled button. No result
 * is kept between calls, so a query reflects the scene as it stands at that moment.
 */
#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rr::UI {
namespace {

// An enabled image that is a raycast target, an enabled button or joystick.
bool IsTarget(const GameObject& object) {
    const auto& components = object.Components();
    return std::any_of(components.begin(), components.end(),
                       [](const auto& component) { return component->BlocksPointer(); });
}

// Depth first in drawing order, so the last hit is the topmost.
void FindTopmost(GameObject& object, Vec2 point, GameObject*& topmost) {
    // Returning before the children are visited hides the whole subtree of an inactive or dying
    // object.
    if (!object.ActiveSelf() || object.IsDestroyPending())
        return;
    if (IsTarget(object)) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && rect->Contains(point))
            topmost = &object;
    }
    // Children are visited even when the point misses the parent, so one that sticks out of its
    // parent's rectangle can still be hit.
    for (const Transform* child : object.transform().Children())
        FindTopmost(child->gameObject(), point, topmost);
}

bool IsRootCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().Parent();
    // A nested canvas is already reached through its root's walk; as a root of its own it would be
    // visited twice.
    return !(parent && parent->gameObject().GetComponentInParent<Canvas>());
}

template <typename Fn>
void ForEachRootCanvas(Fn&& fn) {
    for (Component* component : Engine::Current().world().ComponentsOfType<Canvas>()) {
        auto& canvas = *static_cast<Canvas*>(component);
        if (IsRootCanvas(canvas))
            fn(canvas);
    }
}

}  // namespace

GameObject* TargetAt(Vec2 screenPoint) {
    GameObject* topmost = nullptr;
    // All canvases share one result, so a hit in a later canvas replaces one from an earlier
    // canvas.
    ForEachRootCanvas([&](Canvas& canvas) {
        if (canvas.IsActiveAndEnabled() && !canvas.gameObject().IsDestroyPending())
            FindTopmost(canvas.gameObject(), screenPoint, topmost);
    });
    return topmost;
}

bool IsPointerOverUI(Vec2 screenPoint) {
    return TargetAt(screenPoint) != nullptr;
}

Button* ButtonAt(Vec2 screenPoint) {
    GameObject* target = TargetAt(screenPoint);
    return target ? EnabledInParent<Button>(*target) : nullptr;
}

void ResizeCanvases(Vec2 pixelSize) {
    ForEachRootCanvas([&](Canvas& canvas) { canvas.SetPixelSize(pixelSize); });
}

}  // namespace rr::UI
