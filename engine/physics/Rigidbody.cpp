/*
 * Registers a body with the current engine's physics, which moves it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/app/Engine.h"
#include "engine/physics/Physics.h"

namespace rr {

void Rigidbody::OnCreate() {
    Engine::Current().physics().Add(*this);
}

}  // namespace rr
