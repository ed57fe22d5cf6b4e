/*
 * Reads a virtual camera's pose from its transform and blends two poses, using Slerp so that a
 * rotation turns evenly.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Trig.h"
#include "engine/scene/GameObject.h"

namespace rr {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    return {glm::mix(a.position, b.position, t), math::Slerp(a.rotation, b.rotation, t),
            glm::mix(a.fieldOfView, b.fieldOfView, t)};
}

bool VirtualCamera::IsLive() const {
    // An object awaiting destruction can still be active, so that is checked separately.
    return IsActiveAndEnabled() && !gameObject().IsDestroyPending();
}

CameraPose VirtualCamera::Pose() const {
    return {transform().Position(), transform().Rotation(), fieldOfView};
}

}  // namespace rr
