/*
 * Turns a camera's transform, fields of view and clip planes into matrices, and converts between
 * world points and screen pixels. World to screen goes through the matrices; the way back skips
 * inverting them and scales a view-space direction from ViewDirection instead. Both take the
 * widened field of view and the current screen size, so they agree with each other.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/math/Trig.h"
#include "engine/scene/World.h"

namespace rr {

Camera* Camera::Main() {
    for (Component* c : Engine::Current().world().ComponentsOfType<Camera>()) {
        auto* camera = static_cast<Camera*>(c);
        if (camera->isMain && camera->IsActiveAndEnabled() &&
            !camera->gameObject().IsDestroyPending())
            return camera;
    }
    return nullptr;
}

Vec2 Camera::PixelSize() const {
    return Engine::Current().screen().Size();
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

float Camera::VerticalFieldOfView() const {
    // Half-angle tangents scale with the aspect: 60 degrees across on 1080 by 1920 needs 2 *
    // atan(0.577 / 0.5625), about 91.5 degrees vertically. A minimum of 0 needs 0, so fieldOfView
    // wins.
    const float needed =
        2.0f * math::Atan(math::Tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / Aspect());
    return std::max(fieldOfView, glm::degrees(needed));
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return glm::lookAtLH(t.Position(), t.Position() + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix() const {
    return math::PerspectiveLH(glm::radians(VerticalFieldOfView()), Aspect(), nearClipPlane,
                               farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return CurrentProjection().ToScreen(world);
}

Camera::Projection Camera::CurrentProjection() const {
    return {ViewMatrix(), ProjectionMatrix(), PixelSize()};
}

Vec3 Camera::Projection::ToScreen(Vec3 world) const {
    const Vec4 inView = view * Vec4(world, 1.0f);
    const Vec4 clip = projection * inView;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to pixels: 0 on a 1080-wide screen lands at 540. The depth comes from view space,
    // since clip depth is not in world units.
    return Vec3((ndc * 0.5f + 0.5f) * pixels, inView.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    // The direction has depth 1, so multiplying by screen.z puts the point at exactly that depth,
    // not that distance.
    return t.Position() + t.Rotation() * (ViewDirection(Vec2(screen)) * screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 view = ViewDirection(screen);
    const Transform& t = transform();
    return Ray{t.Position() + t.Rotation() * (view * nearClipPlane),
               glm::normalize(t.Rotation() * view)};
}

Vec3 Camera::ViewDirection(Vec2 screen) const {
    const Vec2 ndc = screen / PixelSize() * 2.0f - 1.0f;
    const float tanHalf = math::Tan(glm::radians(VerticalFieldOfView()) * 0.5f);
    return Vec3(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);
}

}  // namespace rr
