#pragma once
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "engine/rope/RopeSim.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"

namespace rr {

class Collider;

/// The rope of a scene object: a RopeSim made from `def` when the component comes to life and
/// stepped by the engine once per physics step against the solid colliders on its layers. A
/// RopeEndAttachment on the same object holds its end at a transform; a RopeCursor changes its
/// rest length. Positions are in world space.
class SimulatedRope : public Component {
public:
    /// How the rope is made; an end attachment with a target replaces `def.end`.
    RopeDef def;
    /// The rope collides with the solid colliders on these layers (triggers never stop it).
    LayerMask collisionLayers = Layers::kEverything;

    /// Makes the simulation and joins the ropes the engine steps.
    void OnCreate() override;

    /// The sum of the segments' rest lengths.
    float RestLength() const { return _sim.RestLength(); }
    /// The longest rest length its particles allow.
    float LongestRestLength() const { return _sim.LongestRestLength(); }
    /// The length of the particle chain as it lies now.
    float Length() const { return _sim.Length(); }
    /// The active particles in simulation order (the start first), in world space.
    std::span<const Vec3> Positions() const { return _sim.Positions(); }
    int ActiveParticleCount() const { return _sim.ParticleCount(); }

    /// Raised once per simulation step with all contacts of that step: its simulation's.
    Signal<std::span<const RopeContact>>& onContacts = _sim.onContacts;
    /// The particle a contact's simplex stands for.
    int ParticleOfSimplex(int simplex) const { return _sim.ParticleOfSimplex(simplex); }
    /// The collider component of a contact's collider index (nullptr once it is destroyed).
    Collider* ColliderOf(int index) const;

    /// The point, or the nearest one the rope's particles can hold (out of what it collides with).
    Vec3 Clear(Vec3 point) const { return _sim.Clear(point); }
    /// Where a straight piece of rope from a to b would first bend round what it collides with.
    std::optional<Vec3> Bend(Vec3 a, Vec3 b) const { return _sim.Bend(a, b); }

    /// The simulation itself.
    RopeSim& Sim() { return _sim; }
    const RopeSim& Sim() const { return _sim; }

    /// One physics step against these colliders, already filtered to the rope's layers; the
    /// contact listeners run during it. The engine calls it.
    void Step(float dt, std::span<Collider* const> colliders);

private:
    RopeSim _sim;
    // The colliders of the current step, in the order of the contacts' collider indexes.
    std::vector<Ref<Collider>> _stepColliders;
    std::vector<RopeCollider> _shapes;
};

}  // namespace rr
