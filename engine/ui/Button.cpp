#include "engine/ui/Button.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace rr {
namespace {

constexpr float kSpringSeconds = 0.18f;

}  // namespace

Image* Button::Graphic() const {
    if (Image* image = targetGraphic.Get())
        return image;
    return GetComponent<Image>();
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    onClick.Invoke();
    return true;
}

void Button::PointerDown() {
    _spring.Kill();
    _pressDepth = 1.0f;
}

void Button::PointerUp() {
    _spring.Kill();
    // In real time, so that a button still springs back while the game is paused or slowed.
    _spring = Tweens::To<float>(
                  LifeToken(), [this] { return _pressDepth; },
                  [this](float depth) { _pressDepth = depth; }, 0.0f, kSpringSeconds)
                  .SetEase(Ease::OutBack)
                  .SetUnscaled();
}

}  // namespace rr
