/*
 * Passes a new rest length to the rope's simulation; without a rope it does nothing.
 */
#include "engine/rope/RopeCursor.h"

#include "engine/rope/SimulatedRope.h"

namespace rr {

void RopeCursor::ChangeLength(float restLength) {
    if (auto* rope = GetComponent<SimulatedRope>())
        rope->Sim().SetRestLength(restLength);
}

}  // namespace rr
