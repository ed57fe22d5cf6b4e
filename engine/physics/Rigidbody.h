#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// A body that moves its object by its velocity on every physics step. There are no forces and
/// no gravity: the game sets the velocity it wants.
class Rigidbody : public Component {
public:
    /// World units per second.
    Vec3 velocity{0.0f};
    /// A kinematic body is moved by its transform only; its velocity is not applied.
    bool isKinematic = false;

    /// Joins the physics of the running engine.
    void OnCreate() override;
};

}  // namespace rr
