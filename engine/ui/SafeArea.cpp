/*
 * Stretches an element over its canvas and shrinks it by the screen's insets. Fit runs each frame
 * but writes only when the layout differs from the target, so a rotation or canvas resize is
 * picked up without a notification. It does nothing without both a RectTransform and a canvas
 * above it.
 */
#include "engine/ui/SafeArea.h"

#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rr {

void SafeArea::OnFrame() {
    Fit();
}

void SafeArea::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas)
        return;
    // Insets are in screen pixels, layout in canvas units, hence the division.
    const Vec4 insets = Engine::Current().screen().SafeInsets() / canvas->ScaleFactor();
    const Vec2 lowerLeft{insets.x, insets.y};
    const Vec2 upperRight{insets.z, insets.w};
    // With full-stretch anchors the delta is what the insets take away, and the centre shifts by
    // half their difference. Bottom 30 and top 90 give a height delta of -120 and a y of -30.
    const Vec2 size = -(lowerLeft + upperRight);
    const Vec2 position = (lowerLeft - upperRight) * 0.5f;
    if (rect->AnchorMin() == Vec2(0.0f) && rect->AnchorMax() == Vec2(1.0f) &&
        rect->Pivot() == Vec2(0.5f) && rect->SizeDelta() == size &&
        rect->AnchoredPosition() == position)
        return;
    // What lies inside keeps its anchored positions, so it follows the new rectangle.
    const std::vector<RectTransform*> inside =
        gameObject().GetComponentsInChildren<RectTransform>(true);
    std::vector<Vec2> anchored;
    anchored.reserve(inside.size());
    // Read before the rectangle changes, because each position is relative to an anchor point that
    // moves with it.
    for (const RectTransform* element : inside)
        anchored.push_back(element->AnchoredPosition());
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect->SetPivot(Vec2(0.5f));
    rect->SetSizeDelta(size);
    for (size_t i = 0; i < inside.size(); ++i) {
        // This element is skipped, as it takes the new position below instead of its old one.
        if (inside[i] != rect)
            inside[i]->SetAnchoredPosition(anchored[i]);
    }
    // Comes after the anchors and pivot, which determine the point this position is measured from.
    rect->SetAnchoredPosition(position);
}

}  // namespace rr
