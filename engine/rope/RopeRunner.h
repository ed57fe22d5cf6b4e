#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace rr {

class Collider;
class Physics;
class SimulatedRope;

/// Steps the simulated ropes of an engine, once per physics step, between the routines waiting
/// for the step and trigger detection. The engine owns one.
class RopeRunner {
public:
    RopeRunner() = default;
    RopeRunner(const RopeRunner&) = delete;
    RopeRunner& operator=(const RopeRunner&) = delete;

    /// A rope that takes part from now on, as long as it lives.
    void Add(SimulatedRope& rope);

    /// One physics step of `dt` seconds for every active, enabled rope, against the solid
    /// colliders of `physics` on that rope's layers.
    void Step(float dt, Physics& physics);

private:
    std::vector<Ref<SimulatedRope>> _ropes;
    // Room kept from step to step.
    std::vector<Ref<SimulatedRope>> _stepping;
    std::vector<Collider*> _all;
    std::vector<Collider*> _solid;
};

}  // namespace rr
