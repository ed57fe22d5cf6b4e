/*
 * Each frame picks a virtual camera, works out the pose to show and writes it to this object's
 * transform and Camera. A change of choice stores the present pose in _from, and later frames move
 * from there towards the chosen camera. That camera's pose is read anew every frame, so a blend
 * follows a moving target.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace rr {
namespace {

// Frames of float seconds add up to a whole blend time only within rounding.
constexpr double kTimeTolerance = 1e-6;
// Slow out of the old view and slow into the new one.
constexpr Ease kBlendEase = Ease::InOutSine;

}  // namespace

void CameraBrain::OnFrame() {
    VirtualCamera* chosen = Choose();
    if (!chosen) {
        _blending = false;
        return;
    }
    if (chosen != _active.Get()) {
        Camera* camera = GetComponent<Camera>();
        _blending = _hasShown && blendTime > 0.0f;
        _hasShown = true;
        // Taken from the transform, not from the previous virtual camera, so a change in mid-blend
        // carries on from the view on screen without a jump.
        _from = {transform().Position(), transform().Rotation(),
                 camera ? camera->fieldOfView : chosen->fieldOfView};
        _elapsed = 0.0;
        _active = chosen;
    } else if (_blending) {
        _elapsed += Engine::Current().time().DeltaTime();
        // For a blend of 1 s, a sum of 0.9999995 already counts as complete.
        _blending = _elapsed < blendTime - kTimeTolerance;
    }
    const CameraPose target = chosen->Pose();
    Show(_blending
             ? CameraPose::Lerp(_from, target,
                                EaseValue(kBlendEase, static_cast<float>(_elapsed) / blendTime))
             : target);
}

VirtualCamera* CameraBrain::Choose() const {
    // Starting from the camera already shown, together with the strict comparison below, lets it
    // keep the view on equal priority.
    VirtualCamera* best = _active && _active->IsLive() ? _active.Get() : nullptr;
    for (Component* c : Engine::Current().world().ComponentsOfType<VirtualCamera>()) {
        auto* candidate = static_cast<VirtualCamera*>(c);
        if (candidate->IsLive() && (!best || candidate->priority > best->priority))
            best = candidate;
    }
    return best;
}

void CameraBrain::Show(const CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = pose.fieldOfView;
}

}  // namespace rr
