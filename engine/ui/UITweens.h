#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace rr {

class Image;
class RectTransform;
class TextLabel;

// Tweens of UI elements, beside the general ones of engine/tween/Tweens.h. Each ends silently
// with its element.
namespace Tweens {

/// Anchored position of a UI element, both axes or one.
Tween AnchorMove(RectTransform& target, Vec2 end, float duration);
Tween AnchorMoveX(RectTransform& target, float end, float duration);
Tween AnchorMoveY(RectTransform& target, float end, float duration);
/// Alpha of an image's colour, or of a text label's (on screen or in the world).
Tween Fade(Image& target, float alpha, float duration);
Tween Fade(TextLabel& target, float alpha, float duration);
/// An image's colour, alpha included.
Tween Color(Image& target, rr::Color end, float duration);

}  // namespace Tweens

}  // namespace rr
