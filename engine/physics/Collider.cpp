#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace rr {

void Collider::OnCreate() {
    if (Physics* physics = Physics::CurrentOrNull())
        physics->Add(*this);
}

Vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

}  // namespace rr
