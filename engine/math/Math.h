#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

/// World positions in units, screen and UI positions in pixels (origin bottom-left, y up).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
/// Rotations; angles in the game's data are degrees.
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with components in [0, 1].
using Color = glm::vec4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees (x, then y, then z); the same bits on every target.
Quat EulerDegrees(Vec3 degrees);

}  // namespace rr
