/*
 * Fits a UI layout to the screen by scaling its root. Both setters end in SetPixelSize, which
 * derives the scale and the rectangle, then rewrites the position of every element below.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rr {

Canvas::Canvas()
    : _screenSize(Engine::Current().screen().Size()), _size(Engine::Current().screen().Size()) {}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    _reference = glm::max(resolution, Vec2(0.0f));
    SetPixelSize(_screenSize);
}

void Canvas::SetPixelSize(Vec2 screenSize) {
    // Anchored positions are computed from the parent rectangle, so they are read before _size
    // changes; read afterwards, they would already be shifted.
    const std::vector<RectTransform*> rects =
        gameObject().GetComponentsInChildren<RectTransform>(true);
    std::vector<Vec2> anchored;
    anchored.reserve(rects.size());
    for (const RectTransform* rect : rects)
        anchored.push_back(rect->AnchoredPosition());
    _screenSize = glm::max(screenSize, Vec2(0.0f));
    const bool scales =
        _reference.x > 0.0f && _reference.y > 0.0f && _screenSize.x > 0.0f && _screenSize.y > 0.0f;
    // A 1080x1920 reference on a 540x1200 screen gives min(0.5, 0.625) = 0.5, hence a 1080x2400
    // rectangle. Falling back to 1 for a zero size keeps the division below defined.
    _scale = scales ? std::min(_screenSize.x / _reference.x, _screenSize.y / _reference.y) : 1.0f;
    transform().SetLocalScale({_scale, _scale, 1.0f});
    _size = _screenSize / _scale;
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i]->SetAnchoredPosition(anchored[i]);
}

}  // namespace rr
