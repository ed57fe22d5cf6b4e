#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/ui/Star.h"

namespace rr::game {

/// The row of stars on the level-end screen: shows every outline, then fills the first stars
/// one after another, each popping in as the previous one settles.
class StarController : public Singleton<StarController> {
public:
    /// Shows all outlines and fills the first `count` stars, star i starting
    /// `_animationDuration` x (i + 1) seconds from now. A count beyond the row fills the row.
    void SetStars(int count);
    /// Hides every star; fills still waiting for their start go on.
    void ResetStars();

    // Authored.

    /// The stars in display order.
    std::vector<Ref<Star>> _stars;
    /// Seconds of one star's pop, and between the starts of two stars.
    float _animationDuration = 0.0f;
};

}  // namespace rr::game
