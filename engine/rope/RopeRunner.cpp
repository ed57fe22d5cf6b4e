#include "engine/rope/RopeRunner.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"

namespace rr {

void RopeRunner::Add(SimulatedRope& rope) {
    _ropes.emplace_back(rope);
}

void RopeRunner::Step(float dt, Physics& physics) {
    std::erase_if(_ropes, [](const Ref<SimulatedRope>& rope) { return !rope; });
    if (_ropes.empty())
        return;
    physics.ActiveColliders(_all);
    // A copy: a contact listener may add a rope or destroy one (destruction waits for the frame's
    // end, so the copy stays valid).
    _stepping.assign(_ropes.begin(), _ropes.end());
    for (const Ref<SimulatedRope>& ref : _stepping) {
        SimulatedRope* rope = ref.Get();
        if (!rope || !rope->IsActiveAndEnabled())
            continue;
        _solid.clear();
        for (Collider* collider : _all) {
            if (!collider->isTrigger &&
                Layers::Contains(rope->collisionLayers, collider->gameObject().Layer()))
                _solid.push_back(collider);
        }
        rope->Step(dt, _solid);
    }
}

}  // namespace rr
