#pragma once
#include "engine/math/Math.h"

// Trigonometry that gives the same bits on every target. The C library's sin, tan and atan
// differ in their last bits between platforms (the page's library is not the desktop's), and
// anything that reaches the game's state (the camera's rays, eases, rotations) must not. These
// use only IEEE operations that are exact on every target: +, -, *, / and sqrt in double, in a
// fixed order, rounded to float once at the end.
namespace rr::math {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Atan(float x);
/// The angle of (x, y) in (-pi, pi], as std::atan2.
float Atan2(float y, float x);
/// In [0, pi] for x in [-1, 1] (clamped).
float Acos(float x);

/// Rotation of `radians` about a unit axis.
Quat AngleAxis(float radians, Vec3 axis);
/// Rotation from Euler angles in radians, applied as glm's Euler constructor does.
Quat EulerRadians(Vec3 radians);
/// Spherical interpolation along the shorter arc, as glm::slerp.
Quat Slerp(Quat a, Quat b, float t);
/// A left-handed perspective projection with depth in [-1, 1], as glm::perspectiveLH_NO.
Mat4 PerspectiveLH(float verticalRadians, float aspect, float near, float far);

}  // namespace rr::math
