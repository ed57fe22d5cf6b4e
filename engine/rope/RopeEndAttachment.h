#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {

/// Holds the far end of the SimulatedRope on the same object at a transform: every physics step
/// the rope's last particle is pulled to the target's world position.
class RopeEndAttachment : public Component {
public:
    /// Where the end is held; none leaves the end where it is.
    Ref<Transform> target;

    /// The indexes of the particles it holds: the rope's last particle (none without a rope).
    std::array<int, 1> ParticleGroup() const;
};

}  // namespace rr
