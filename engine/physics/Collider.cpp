/*
 * Registers a collider with the running engine's physics on creation and places its centre in the
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Engine.h"
#include "engine/physics/Physics.h"

namespace rr {

void Collider::OnCreate() {
    Engine::Current().physics().Add(*this);
}

Vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

}  // namespace rr
