/*
 * Computes UI rectangles on demand from anchors, pivot, size delta and the parent's rectangle.
 * Nothing derived is stored: Size asks ParentRect, which asks the parent's LocalRect and so its
 * Size, climbing until a canvas or a non-UI parent ends the chain. Only the pivot's position lives
 * in the Transform, so whoever changes an ancestor's size must save and restore the anchored
 * positions below it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace rr {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Read under the old anchors and written back under the new ones; the local position changes
    // whenever the anchor point moves.
    const Vec2 anchored = AnchoredPosition();
    _anchorMin = glm::clamp(min, Vec2(0.0f), Vec2(1.0f));
    _anchorMax = glm::clamp(max, Vec2(0.0f), Vec2(1.0f));
    SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vec2 pivot) {
    const Vec2 anchored = AnchoredPosition();
    _pivot = pivot;
    SetAnchoredPosition(anchored);
}

Vec2 RectTransform::Size() const {
    // In a parent 800 wide, anchors 0 to 1 with a delta of -40 give 760; anchors at one point give
    // the delta alone.
    return ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(transform().LocalPosition()) - AnchorPoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = transform();
    const Vec2 local = AnchorPoint() + position;
    // Layout is flat, so the element's depth is left alone.
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the origin: a 100x100 element with pivot 0.5 spans (-50, -50) to (50, 50).
    return {-_pivot * size, (Vec2(1.0f) - _pivot) * size};
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    const Transform& t = transform();
    // Starts as a single corner and grows over the other three, because under rotation any corner
    // can be the outermost.
    Rect screen{Vec2(t.TransformPoint({local.min, 0.0f})),
                Vec2(t.TransformPoint({local.min, 0.0f}))};
    for (const Vec2 corner :
         {local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 p(t.TransformPoint({corner, 0.0f}));
        screen.min = glm::min(screen.min, p);
        screen.max = glm::max(screen.max, p);
    }
    return screen;
}

// The rectangle this element anchors to, in its parent's space: the parent element's own
// rectangle, the canvas's, or nothing outside a UI.
Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    if (!parent)
        return {};
    // Checked before RectTransform, so an object with both counts as the canvas, whose rectangle
    // starts at (0, 0) and not around a pivot.
    if (const Canvas* canvas = parent->gameObject().GetComponent<Canvas>())
        return {Vec2(0.0f), canvas->PixelSize()};
    if (const RectTransform* rect = parent->gameObject().GetComponent<RectTransform>())
        return rect->LocalRect();
    // With an empty rectangle the anchor point is (0, 0), so the anchored position equals the
    // local one and the size equals the delta.
    return {};
}

// Where an anchored position of zero puts the pivot, in the parent's space.
Vec2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    // For a parent spanning 0 to 800, anchors 0 to 1 and pivot 0.5 give 400; with both anchors at
    // one point the pivot drops out.
    return parent.min + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

}  // namespace rr
