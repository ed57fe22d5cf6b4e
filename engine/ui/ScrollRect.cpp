/*
 * Scrolls by the change between pointer positions, so PointerDown must set _last before the first
 * Drag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace rr {

void ScrollRect::Drag(Vec2 screenPoint) {
    const float dy = screenPoint.y - _last.y;
    // Updated even without content, so content assigned during a drag does not jump.
    _last = screenPoint;
    if (!content)
        return;
    const Vec2 position = content->AnchoredPosition();
    // Content 500 high in a 300 viewport stays within 0 to 200.
    content->SetAnchoredPosition({position.x, std::clamp(position.y + dy, 0.0f, ScrollRange())});
}

float ScrollRect::ScrollRange() const {
    const auto* viewport = GetComponent<RectTransform>();
    if (!content || !viewport)
        return 0.0f;
    return std::max(0.0f, content->Size().y - viewport->Size().y);
}

}  // namespace rr
