#pragma once
#include "engine/scene/Component.h"

namespace rr::game {

/// The stream of dresses riding the rope, which the anchor halts while held and resumes once
/// attached. Its queue and spawning come with the dresses; until then the two calls below have
/// no dress to act on.
class DressController : public Component {
public:
    /// Called when the anchor attaches: spawning resumes and the dresses move on.
    void StartFollowing();
    /// Called when the anchor is pressed: spawning stops and every dress halts where it is.
    void StopFollowingAndSnapToRope();
};

}  // namespace rr::game
