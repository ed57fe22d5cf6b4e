#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"

namespace rr {

void Rigidbody::OnCreate() {
    if (Physics* physics = Physics::CurrentOrNull())
        physics->Add(*this);
}

}  // namespace rr
