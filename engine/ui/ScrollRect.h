#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {

class RectTransform;

/// A viewport whose content the pointer drags up and down. Sits on the viewport element (which
/// must take the pointer, through a raycast-target image); the content is a child anchored to
/// the viewport's top with its pivot there, so its anchored y is how far it is scrolled: from
/// 0 (its top at the viewport's top) to the height it has beyond the viewport. A press on a
/// button inside stays the button's.
class ScrollRect : public Component {
public:
    /// What scrolls.
    Ref<RectTransform> content;

    /// The pointer went down inside the viewport.
    void PointerDown(Vec2 screenPoint) { _last = screenPoint; }
    /// The pointer moved while down: the content follows it vertically, within its range.
    void Drag(Vec2 screenPoint);

    /// How far the content can scroll: its height beyond the viewport's, or 0.
    float ScrollRange() const;

private:
    Vec2 _last{0.0f};
};

}  // namespace rr
