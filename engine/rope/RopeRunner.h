#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace rr {

class Physics;
class SimulatedRope;

/// Steps the simulated ropes of the running engine, once per physics step, between the routines
/// waiting for the step and trigger detection.
class RopeRunner {
public:
    RopeRunner();
    ~RopeRunner();
    RopeRunner(const RopeRunner&) = delete;
    RopeRunner& operator=(const RopeRunner&) = delete;

    /// The rope runner of the running engine (nullptr when none).
    static RopeRunner* CurrentOrNull();

    /// A rope that takes part from now on, as long as it lives.
    void Add(SimulatedRope& rope);

    /// One physics step of `dt` seconds for every active, enabled rope, against the solid
    /// colliders of `physics` on that rope's layers.
    void Step(float dt, Physics& physics);

private:
    std::vector<Ref<SimulatedRope>> ropes_;
    RopeRunner* previous_ = nullptr;
};

}  // namespace rr
