#pragma once
#include "engine/scene/Component.h"

namespace rr {

/// Changes the rest length of the SimulatedRope on the same object; particles come and go next
/// to the rope's start, so the end and what lies along the rope stay where they are.
class RopeCursor : public Component {
public:
    /// Sets the rope's rest length (clamped by the simulation to what its particles allow).
    void ChangeLength(float restLength);
};

}  // namespace rr
