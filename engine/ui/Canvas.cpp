#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/camera/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rr {

Canvas::Canvas() : pixelSize_(Screen::Size()) {}

void Canvas::SetPixelSize(Vec2 size) {
    const std::vector<RectTransform*> rects =
        gameObject().GetComponentsInChildren<RectTransform>(true);
    std::vector<Vec2> anchored;
    anchored.reserve(rects.size());
    for (const RectTransform* rect : rects)
        anchored.push_back(rect->AnchoredPosition());
    pixelSize_ = glm::max(size, Vec2(0.0f));
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i]->SetAnchoredPosition(anchored[i]);
}

}  // namespace rr
