#pragma once
#include "engine/scene/Component.h"

namespace rr::game {

/// The stream of dresses riding the rope. The anchor halts it while held and resumes it once
/// attached; the queue, the spawning and the dresses themselves are not built yet, so for now
/// these two calls have nothing to act on.
class DressController : public Component {
public:
    /// The anchor attached: spawning resumes and the dresses move on.
    void StartFollowing();
    /// The anchor was pressed: spawning stops and every dress halts where it is.
    void StopFollowingAndSnapToRope();
};

}  // namespace rr::game
