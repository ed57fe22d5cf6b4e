#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rr {

Canvas::Canvas()
    : screenSize_(Engine::Current().screen().Size()), size_(Engine::Current().screen().Size()) {}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    reference_ = glm::max(resolution, Vec2(0.0f));
    SetPixelSize(screenSize_);
}

void Canvas::SetPixelSize(Vec2 screenSize) {
    const std::vector<RectTransform*> rects =
        gameObject().GetComponentsInChildren<RectTransform>(true);
    std::vector<Vec2> anchored;
    anchored.reserve(rects.size());
    for (const RectTransform* rect : rects)
        anchored.push_back(rect->AnchoredPosition());
    screenSize_ = glm::max(screenSize, Vec2(0.0f));
    const bool scales =
        reference_.x > 0.0f && reference_.y > 0.0f && screenSize_.x > 0.0f && screenSize_.y > 0.0f;
    scale_ = scales ? std::min(screenSize_.x / reference_.x, screenSize_.y / reference_.y) : 1.0f;
    transform().SetLocalScale({scale_, scale_, 1.0f});
    size_ = screenSize_ / scale_;
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i]->SetAnchoredPosition(anchored[i]);
}

}  // namespace rr
