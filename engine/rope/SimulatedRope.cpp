/*
 * Feeds a rope simulation from the scene: creation builds it from the definition and registers it
 * with the engine, and each step turns the scene's colliders into plain rope shapes before
 * advancing it. Shapes and collider references are filled in parallel, so the index a contact
 * carries leads back to its component until the next step refills both lists.
 */
#include "engine/rope/SimulatedRope.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/math/Trig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/RopeRunner.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

// Turns the capsule's own length axis onto the rope collider's, which is always local y.
Quat CapsuleAxisRotation(CapsuleCollider::Axis axis) {
    switch (axis) {
        case CapsuleCollider::Axis::X:
            // Takes local y to +x; the Z case takes it to +z. ShapeOf applies this before the
            // collider's own rotation.
            return math::AngleAxis(glm::radians(-90.0f), Vec3(0.0f, 0.0f, 1.0f));
        case CapsuleCollider::Axis::Z:
            return math::AngleAxis(glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f));
        case CapsuleCollider::Axis::Y:
            break;
    }
    return kIdentityRotation;
}

// The collider's shape where it stands now, as the rope sees it.
RopeCollider ShapeOf(const Collider& collider, std::uint32_t id) {
    const Quat rotation = collider.transform().Rotation();
    switch (collider.Shape()) {
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            return RopeCollider::Sphere(sphere.WorldCenter(), sphere.WorldRadius(), id);
        }
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            return RopeCollider::Box(box.WorldCenter(), rotation, box.WorldHalfExtents(), id);
        }
        case ColliderShape::Capsule:
            // Whatever is neither sphere nor box reaches the capsule cast below, so a new shape
            // needs its own case.
            break;
    }
    const auto& capsule = static_cast<const CapsuleCollider&>(collider);
    return RopeCollider::Capsule(capsule.WorldCenter(),
                                 rotation * CapsuleAxisRotation(capsule.direction),
                                 capsule.WorldRadius(), capsule.WorldHalfHeight(), id);
}

}  // namespace

void SimulatedRope::OnCreate() {
    // Works on a copy, so the end target's position never overwrites the authored `def`.
    RopeDef made = def;
    if (const auto* end = GetComponent<RopeEndAttachment>(); end && end->target)
        made.end = end->target->Position();
    _sim = RopeSim(made);
    Engine::Current().ropes().Add(*this);
}

Collider* SimulatedRope::ColliderOf(int index) const {
    if (index < 0 || index >= static_cast<int>(_stepColliders.size()))
        return nullptr;
    return _stepColliders[static_cast<std::size_t>(index)].Get();
}

void SimulatedRope::Step(float dt, std::span<Collider* const> colliders) {
    _stepColliders.clear();
    _shapes.clear();
    for (Collider* collider : colliders) {
        // The id is the size before the push, so the third collider gets 2, its index in
        // `_stepColliders` too.
        _shapes.push_back(ShapeOf(*collider, static_cast<std::uint32_t>(_shapes.size())));
        _stepColliders.emplace_back(collider);
    }
    // Read anew each step, so the rope's end follows a moving target.
    if (const auto* end = GetComponent<RopeEndAttachment>(); end && end->target)
        _sim.SetEnd(end->target->Position());
    _sim.Step(dt, _shapes);
}

}  // namespace rr
