#include "game/ui/Star.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace rr::game {

void Star::SetOutline() {
    if (_outline)
        _outline->SetActive(true);
}

void Star::ResetStar() {
    if (_fill)
        _fill->SetActive(false);
    if (_outline)
        _outline->SetActive(false);
}

Routine Star::FillStar(float duration, float delay) {
    // The routine belongs to the star controller, so it may outlive this star.
    const Ref<Star> self(this);
    co_await WaitSeconds(delay);
    if (!self)
        co_return;
    if (_fill)
        _fill->SetActive(true);
    transform().SetLocalScale(Vec3(0.0f));
    Tweens::ScaleTo(transform(), Vec3(1.0f), duration).SetEase(Ease::OutBack);
}

}  // namespace rr::game
