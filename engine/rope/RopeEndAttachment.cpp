/*
 * Asks the rope for its end particle at each call, giving -1 without one.
 */
#include "engine/rope/RopeEndAttachment.h"

#include "engine/rope/SimulatedRope.h"

namespace rr {

std::array<int, 1> RopeEndAttachment::ParticleGroup() const {
    const auto* rope = GetComponent<SimulatedRope>();
    return {rope ? rope->Sim().EndParticle() : -1};
}

}  // namespace rr
