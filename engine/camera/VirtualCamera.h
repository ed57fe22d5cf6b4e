#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// Where a camera stands and how wide it sees: what the brain moves the main camera to.
struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    /// Vertical field of view, in degrees.
    float fieldOfView = 60.0f;

    /// The pose a fraction `t` (0 to 1) of the way from `a` to `b`: positions and fields of view
    /// straight, rotations along the shorter arc.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

/// A view the main camera can take: its object's world position and rotation, and a field of
/// view. The CameraBrain on the main camera shows the live virtual camera of highest priority.
class VirtualCamera : public Component {
public:
    /// Higher wins; the scene's camera controller writes it.
    int priority = 10;
    /// Vertical field of view, in degrees.
    float fieldOfView = 60.0f;

    /// Enabled, on an active object, and not being destroyed.
    bool IsLive() const;
    /// The pose it offers now.
    CameraPose Pose() const;
};

}  // namespace rr
