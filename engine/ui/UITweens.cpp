/*
 * Builds tweens for UI elements from the general To, giving it a getter, a setter, an end value
 * and a duration. The lambdas hold the element by reference, so the LifeToken passed along is what
 * ties a tween to the element's lifetime.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace rr::Tweens {

Tween AnchorMove(RectTransform& target, Vec2 end, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.AnchoredPosition(); },
        [&target](Vec2 p) { target.SetAnchoredPosition(p); }, end, duration);
}

Tween AnchorMoveX(RectTransform& target, float end, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.AnchoredPosition().x; },
        [&target](float x) {
            // y is read afresh at every step, so an AnchorMoveY running on the same element keeps
            // its progress; a stored y would undo it.
            target.SetAnchoredPosition({x, target.AnchoredPosition().y});
        },
        end, duration);
}

Tween AnchorMoveY(RectTransform& target, float end, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.AnchoredPosition().y; },
        [&target](float y) {
            target.SetAnchoredPosition({target.AnchoredPosition().x, y});
        },
        end, duration);
}

Tween Fade(Image& target, float alpha, float duration) {
    // Touches only the alpha, leaving red, green and blue free to change during the fade.
    return To(
        target.LifeToken(), [&target] { return target.color.a; },
        [&target](float a) { target.color.a = a; }, alpha, duration);
}

Tween Fade(TextLabel& target, float alpha, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.color.a; },
        [&target](float a) { target.color.a = a; }, alpha, duration);
}

// Within Tweens the bare name Color means this function, so the type needs its rr:: prefix.
Tween Color(Image& target, rr::Color end, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.color; },
        [&target](rr::Color c) { target.color = c; }, end, duration);
}

}  // namespace rr::Tweens
