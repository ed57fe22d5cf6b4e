#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// An axis-aligned rectangle: screen pixels or a local space.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges included.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

/// The layout of a UI element inside its parent's rectangle (the parent element's, or the
/// canvas's). Anchors are fractions of the parent rectangle; the anchored position is where the
/// pivot sits relative to the anchors; the size is the anchors' span plus the size delta.
///
/// The object's Transform stays the one place of its position: the anchored position is read
/// from it and written to it, so moving the transform directly (in pixels, under a canvas)
/// moves the element too. Adding a RectTransform does not move the object.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    /// Anchors in [0, 1] of the parent rectangle (clamped); the anchored position is kept.
    void SetAnchors(Vec2 min, Vec2 max);
    /// Both anchors at one point of the parent rectangle.
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }

    /// The point of the element that its position refers to, in fractions of its own size.
    Vec2 Pivot() const { return _pivot; }
    /// Changes the pivot; the anchored position is kept (so the rectangle moves).
    void SetPivot(Vec2 pivot);

    /// The size beyond the anchors' span: the size itself when both anchors are one point.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta) { _sizeDelta = sizeDelta; }
    /// The element's width and height in its parent's units.
    Vec2 Size() const;

    /// The pivot's offset from the anchor point, in the parent's units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// The rectangle in the element's own space, relative to its pivot.
    Rect LocalRect() const;
    /// The rectangle on screen (the bounds of its corners, scale and rotation included).
    Rect ScreenRect() const;
    bool Contains(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

private:
    Rect ParentRect() const;
    Vec2 AnchorPoint() const;

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100.0f};
};

}  // namespace rr
