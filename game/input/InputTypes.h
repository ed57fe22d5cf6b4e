#pragma once
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace rr::game {

/// The hook points of a touch-driven movement scheme; the base versions do nothing.
class InputTypes : public Component {
public:
    /// The finger went down at `pos`.
    virtual void TouchDown(Vec3 pos, Rigidbody& rb) {}
    /// The finger is held at `pos`.
    virtual void TouchHold(Vec3 pos, Rigidbody& rb, float speed) {}
    /// The finger was lifted at `pos`.
    virtual void TouchUp(Vec3 pos, Rigidbody& rb) {}
};

}  // namespace rr::game
