#pragma once
#include "engine/camera/Ray.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// A perspective camera looking along its object's forward (+z) with its up (+y), in the
/// left-handed world frame. It sees the whole screen; screen points are pixels from the
/// bottom-left corner, y up.
class Camera : public Component {
public:
    /// Vertical field of view, in degrees.
    float fieldOfView = 60.0f;
    /// The narrowest horizontal field of view, in degrees: on a screen too narrow for it the
    /// vertical field widens, so what is framed across stays in view on every phone (0: none).
    float minHorizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Main cameras are the ones pointer rays and screen projections use.
    bool isMain = true;

    /// The first active, enabled main camera of the loaded scenes (nullptr when none).
    static Camera* Main();

    /// The viewport in pixels (the whole screen).
    Vec2 PixelSize() const;
    float Aspect() const;
    /// The vertical field of view in use, in degrees: fieldOfView, or wider where
    /// minHorizontalFieldOfView needs it.
    float VerticalFieldOfView() const;

    /// World to view space (left-handed: the view looks along +z).
    Mat4 ViewMatrix() const;
    /// View to clip space, depth mapped to -1..1.
    Mat4 ProjectionMatrix() const;

    /// The screen point of a world point: x and y in pixels, z its depth along the view in world
    /// units (negative behind the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The camera's view as it is now, for many points: its matrices are worked out once.
    struct Projection {
        Mat4 view, projection;
        Vec2 pixels;
        /// The same point WorldToScreenPoint gives, to the last bit.
        Vec3 ToScreen(Vec3 world) const;
    };
    Projection CurrentProjection() const;
    /// The world point at screen (x, y) and depth z along the view.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the near plane through a screen point, away from the camera.
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    /// The view-space direction through a screen point, with depth 1.
    Vec3 ViewDirection(Vec2 screen) const;
};

}  // namespace rr
