#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rr::game {

/// One star of the level-end row: hidden, outline only, or filled with a pop of its own scale.
class Star : public Component {
public:
    /// Shows the empty outline.
    void SetOutline();
    /// Hides the fill and the outline.
    void ResetStar();
    /// Waits `delay` seconds, then shows the fill and pops the star from nothing to full size
    /// over `duration` with a slight overshoot. The caller runs the routine.
    Routine FillStar(float duration, float delay);

    // Authored.

    /// The filled star image.
    Ref<GameObject> _fill;
    /// The empty star outline.
    Ref<GameObject> _outline;
};

}  // namespace rr::game
