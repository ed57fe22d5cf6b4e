/*
 * Shows the outlines at once and starts one routine per filled star; the delays alone put the
 * fills in order, as no routine waits for another.
 */
#include "game/ui/StarController.h"

#include <algorithm>

namespace rr::game {

void StarController::SetStars(int count) {
    for (const Ref<Star>& star : _stars) {
        if (star)
            star->SetOutline();
    }
    // Asking for 5 in a row of 3 gives 3; zero or a negative count leaves outlines only.
    const int filled = std::min(count, static_cast<int>(_stars.size()));
    for (int i = 0; i < filled; ++i) {
        Star* star = _stars[static_cast<size_t>(i)].Get();
        if (star)
            StartRoutine(
                star->FillStar(_animationDuration, _animationDuration * static_cast<float>(i + 1)));
    }
}

void StarController::ResetStars() {
    for (const Ref<Star>& star : _stars) {
        if (star)
            star->ResetStar();
    }
}

}  // namespace rr::game
